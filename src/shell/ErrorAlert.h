#pragma once

#include "shell/AlertPresenter.h"
#include "shell/ReportEmailer.h"

#include <functional>

// The alert for an unexpected error. Choosing "Report Problem" composes an e-mail whose body is
// the report text as the user edited it.
class ErrorAlert {
public:
    ErrorAlert(Reportable reportable, AlertPresenter& presenter, ReportEmailer& emailer);

    // Shows the alert and returns at once; `closed` runs once the user has answered it.
    void runModal(std::function<void()> closed = {});
    ErrorAlertContent makeAlert() const;
    // "Reported error: ", the description, two line feeds, then the details.
    std::string makeReportText() const;

private:
    Reportable reportable_;
    AlertPresenter& presenter_;
    ReportEmailer& emailer_;
};
