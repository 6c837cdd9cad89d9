#include "shell/ReportEmailer.h"

#include "shell/ErrorDescription.h"

void ReportEmailer::emailReport(const std::exception_ptr& error)
{
    emailReport(describeError(error).debugDescription);
}

void ReportEmailer::emailReport(const Report& report)
{
    std::string text = describeError(report.error).localizedDescription;
    if (report.additionalInfo)
        text += "\n" + *report.additionalInfo;
    emailReport(text);
}
