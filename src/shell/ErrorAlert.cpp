#include "shell/ErrorAlert.h"

#include "shell/ErrorDescription.h"
#include "utilities/Localized.h"

ErrorAlert::ErrorAlert(Reportable reportable, AlertPresenter& presenter, ReportEmailer& emailer)
    : reportable_(std::move(reportable)), presenter_(presenter), emailer_(emailer)
{
}

ErrorAlertContent ErrorAlert::makeAlert() const
{
    return {
        localized("de.brevanholt.ErrorHandling alert title", "An unexpected error occured and the operation couldn't be completed."),
        localized("de.brevanholt.ErrorHandling alert text",
                  "The report will not be sent directly. Reporting the error will compose an email draft that you "
                  "can edit. You can also edit in the text field below."),
        localized("de.brevanholt.ErrorHandling report button title", "Report Problem"),
        localized("de.brevanholt.ErrorHandling cancel button title", "Ignore and Continue"),
        makeReportText(),
    };
}

std::string ErrorAlert::makeReportText() const
{
    if (auto error = std::get_if<std::exception_ptr>(&reportable_)) {
        const ErrorDescription description = describeError(*error);
        return "Reported error: " + description.localizedDescription + "\n\n" + description.debugDescription;
    }
    const Report& report = std::get<Report>(reportable_);
    const ErrorDescription description = describeError(report.error);
    std::string text = "Reported error: " + description.localizedDescription;
    if (report.additionalInfo)
        text += "\n" + *report.additionalInfo;
    return text + "\n\n" + description.debugDescription;
}

void ErrorAlert::runModal(std::function<void()> closed)
{
    presenter_.runModal(makeAlert(), [&emailer = emailer_, closed = std::move(closed)](const AlertOutcome& outcome) {
        if (outcome.response == AlertResponse::reportProblem)
            emailer.emailReport(outcome.reportText);
        if (closed)
            closed();
    });
}
