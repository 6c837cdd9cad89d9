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

// Shows the error alert, modal, and returns at once: `answered` hears the user's answer once,
// from the event loop when they give it, so nothing runs inside a nested event loop while the
// alert is up.
class AlertPresenter {
public:
    using Answered = std::function<void(const AlertOutcome& outcome)>;

    virtual ~AlertPresenter() = default;
    virtual void runModal(const ErrorAlertContent& content, Answered answered) = 0;
};

// Stands in for the modal alert in test mode: keeps every alert and answers with `answer`
// before returning, by default "Ignore and Continue" with the text unchanged.
class RecordingAlertPresenter : public AlertPresenter {
public:
    void runModal(const ErrorAlertContent& content, Answered answered) override
    {
        alerts.push_back(content);
        const AlertOutcome outcome =
            answer ? answer(content) : AlertOutcome{AlertResponse::ignoreAndContinue, content.reportText};
        if (answered)
            answered(outcome);
    }

    std::vector<ErrorAlertContent> alerts;
    std::function<AlertOutcome(const ErrorAlertContent&)> answer;
};
