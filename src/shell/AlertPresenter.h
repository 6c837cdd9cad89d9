#pragma once

#include <functional>
#include <string>
#include <vector>

// The texts of the error alert and the report text it starts with.
struct ErrorAlertContent {
    std::string title;
    std::string informativeText;
    std::string reportButtonTitle;
    std::string cancelButtonTitle;
    std::string reportText;
};

enum class AlertResponse { reportProblem, ignoreAndContinue };

struct AlertOutcome {
    AlertResponse response;
    // The report text as the user left it.
    std::string reportText;
};

// Shows the error alert and waits for the user's answer.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual AlertOutcome runModal(const ErrorAlertContent& content) = 0;
};

// Stands in for the modal alert in test mode: keeps every alert and answers with `answer`,
// by default "Ignore and Continue" with the text unchanged.
class RecordingAlertPresenter : public AlertPresenter {
public:
    AlertOutcome runModal(const ErrorAlertContent& content) override
    {
        alerts.push_back(content);
        return answer ? answer(content) : AlertOutcome{AlertResponse::ignoreAndContinue, content.reportText};
    }

    std::vector<ErrorAlertContent> alerts;
    std::function<AlertOutcome(const ErrorAlertContent&)> answer;
};
