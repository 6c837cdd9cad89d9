#pragma once

#include "shell/AlertPresenter.h"
#include "shell/ReportEmailer.h"

// The alert for an unexpected error. Choosing "Report Problem" composes an e-mail whose body is
// the report text as the user edited it.
class ErrorAlert {
public:
    ErrorAlert(Reportable reportable, AlertPresenter& presenter, ReportEmailer& emailer);

    void runModal();
    ErrorAlertContent makeAlert() const;
    // "Reported error: ", the description, two line feeds, then the details.
    std::string makeReportText() const;

private:
    Reportable reportable_;
    AlertPresenter& presenter_;
    ReportEmailer& emailer_;
};
