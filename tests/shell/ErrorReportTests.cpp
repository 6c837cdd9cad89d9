#include "shell/ErrorAlert.h"
#include "shell/ErrorDescription.h"
#include "shell/ErrorHandler.h"
#include "shell/TextEmailer.h"

#include "ShellTestSupport.h"
#include "TestCaseNames.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace {

struct SubjectCase {
    const char* name;
    AppInfo info;
    const char* subject;
};

const SubjectCase subjectCases[] = {
    {"name version and build", {"Coravelle", "0.1.0", "42", "s@x.example"}, "Report for Coravelle  (v0.1.0 b42)"},
    {"name only", {"Coravelle", "", "", "s@x.example"}, "Report for Coravelle"},
    {"build only", {"Coravelle", "", "42", "s@x.example"}, "Report for Coravelle  (b42)"},
    {"version only", {"Coravelle", "2.0", "", "s@x.example"}, "Report for Coravelle  (v2.0)"},
};

class ReportSubjectTest : public ::testing::TestWithParam<SubjectCase> {};

TEST_P(ReportSubjectTest, NamesTheApplication)
{
    EXPECT_EQ(reportSubject(GetParam().info), GetParam().subject);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportSubjectTest, ::testing::ValuesIn(subjectCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct BodyCase {
    const char* name;
    std::string body;
};

const BodyCase bodyCases[] = {
    {"plain words", "Reported error: disk full"},
    {"ampersand and equals", "a=1&b=2&cc=someone@example.org"},
    {"plus and percent", "1+1 = 2, 100% %41 %zz"},
    {"hash and question mark", "file#1?x"},
    {"line feeds and tabs", "line 1\n\nline 2\tcell\r\n"},
    {"non-ASCII text", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x9Cquoted\xE2\x80\x9D \xF0\x9F\x98\x80"},
    {"empty", ""},
};

class MailtoBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(MailtoBodyTest, DecodesToTheSameBodyAndSubject)
{
    const std::string subject = "Report for Coravelle  (v0.1.0 b1)";
    const std::string url = reportMailtoURL("support@coravelle.example", subject, GetParam().body);
    EXPECT_EQ(url.rfind("mailto:support@coravelle.example?subject=", 0), 0u);
    EXPECT_EQ(url.find_first_of(" \n+"), std::string::npos);
    EXPECT_EQ(decodedQueryItem(url, "body"), GetParam().body);
    EXPECT_EQ(decodedQueryItem(url, "subject"), subject);
    const QUrlQuery query(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
    EXPECT_EQ(query.queryItems().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, MailtoBodyTest, ::testing::ValuesIn(bodyCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Long bodies of random characters of one to four bytes are cut, never inside a character.
TEST(MailtoBody, LongBodyIsCutAtAWholeCharacter)
{
    const char* pieces[] = {"a", "&", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\n"};
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::string body;
        while (body.size() < 3 * maximumEncodedBodyLength)
            body += pieces[random() % std::size(pieces)];
        const std::string url = reportMailtoURL("s@x.example", "Report", body);
        const std::string encodedBody = url.substr(url.find("&body=") + 6);
        EXPECT_LE(encodedBody.size(), maximumEncodedBodyLength);
        EXPECT_GT(encodedBody.size(), maximumEncodedBodyLength - 12);
        const std::string decoded = decodedQueryItem(url, "body");
        EXPECT_EQ(body.rfind(decoded, 0), 0u);
        EXPECT_EQ(QString::fromStdString(decoded).toStdString(), decoded) << "cut inside a character";
    }
}

TEST(TextEmailer, OpensOneMailtoURLToTheSupportAddress)
{
    RecordingURLOpener urls;
    RecordingLogger logger;
    TextEmailer emailer({"Coravelle", "0.1.0", "7", "help@coravelle.example"}, urls, logger);
    emailer.emailReport(std::string("what & why"));
    ASSERT_EQ(urls.urls.size(), 1u);
    EXPECT_EQ(urls.urls[0].rfind("mailto:help@coravelle.example?", 0), 0u);
    EXPECT_EQ(decodedQueryItem(urls.urls[0], "subject"), "Report for Coravelle  (v0.1.0 b7)");
    EXPECT_EQ(decodedQueryItem(urls.urls[0], "body"), "what & why");
    EXPECT_TRUE(logger.lines.empty());
}

TEST(TextEmailer, LogsWhenNoMailProgramOpens)
{
    RecordingURLOpener urls;
    urls.succeeds = false;
    RecordingLogger logger;
    TextEmailer emailer({"Coravelle", "0.1.0", "7", "help@coravelle.example"}, urls, logger);
    emailer.emailReport(std::string("text"));
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_EQ(logger.lines[0].level, LogLevel::error);
}

TEST(ReportEmailer, ErrorBodyIsItsDebugDescription)
{
    RecordingEmailer emailer;
    emailer.emailReport(std::make_exception_ptr(std::runtime_error("disk full")));
    EXPECT_EQ(emailer.texts, std::vector<std::string>{"std::runtime_error: disk full"});
}

TEST(ReportEmailer, ReportBodyIsTheDescriptionAndTheAdditionalInfo)
{
    RecordingEmailer emailer;
    const auto error = std::make_exception_ptr(std::runtime_error("disk full"));
    emailer.emailReport(Report{error, std::nullopt});
    emailer.emailReport(Report{error, std::string("while saving")});
    EXPECT_EQ(emailer.texts, (std::vector<std::string>{"disk full", "disk full\nwhile saving"}));
}

TEST(ErrorAlert, HasTheAlertTexts)
{
    RecordingAlertPresenter presenter;
    RecordingEmailer emailer;
    const ErrorAlertContent content =
        ErrorAlert(std::make_exception_ptr(std::invalid_argument("bad cell")), presenter, emailer).makeAlert();
    EXPECT_EQ(content.title, "An unexpected error occured and the operation couldn't be completed.");
    EXPECT_EQ(content.informativeText,
              "The report will not be sent directly. Reporting the error will compose an email draft that you can "
              "edit. You can also edit in the text field below.");
    EXPECT_EQ(content.reportButtonTitle, "Report Problem");
    EXPECT_EQ(content.cancelButtonTitle, "Ignore and Continue");
    EXPECT_EQ(content.reportText, "Reported error: bad cell\n\nstd::invalid_argument: bad cell");
}

TEST(ErrorAlert, ReportTextOfAReportHasItsInfo)
{
    RecordingAlertPresenter presenter;
    RecordingEmailer emailer;
    const Report report{std::make_exception_ptr(std::runtime_error("lost")), std::string("during export")};
    EXPECT_EQ(ErrorAlert(report, presenter, emailer).makeReportText(),
              "Reported error: lost\nduring export\n\nstd::runtime_error: lost");
}

TEST(ErrorAlert, ReportProblemMailsTheTextAsTheUserLeftIt)
{
    RecordingAlertPresenter presenter;
    presenter.answer = [](const ErrorAlertContent& content) {
        return AlertOutcome{AlertResponse::reportProblem, content.reportText + "\nI was pasting a table & saving."};
    };
    RecordingEmailer emailer;
    ErrorAlert(std::make_exception_ptr(std::runtime_error("oops")), presenter, emailer).runModal();
    ASSERT_EQ(presenter.alerts.size(), 1u);
    EXPECT_EQ(emailer.texts, std::vector<std::string>{presenter.alerts[0].reportText +
                                                      "\nI was pasting a table & saving."});
}

TEST(ErrorAlert, IgnoreAndContinueComposesNothing)
{
    RecordingAlertPresenter presenter;
    RecordingEmailer emailer;
    ErrorAlert(std::make_exception_ptr(std::runtime_error("oops")), presenter, emailer).runModal();
    EXPECT_EQ(presenter.alerts.size(), 1u);
    EXPECT_TRUE(emailer.texts.empty());
}

struct DescriptionCase {
    const char* name;
    std::exception_ptr error;
    const char* localized;
    const char* debug;
};

const DescriptionCase descriptionCases[] = {
    {"standard exception", std::make_exception_ptr(std::out_of_range("row 9")), "row 9", "std::out_of_range: row 9"},
    {"thrown text", std::make_exception_ptr(std::string("Unhandled save operation: 4")),
     "Unhandled save operation: 4", "std::string: Unhandled save operation: 4"},
    {"thrown literal", std::make_exception_ptr("no value"), "no value", "const char*: no value"},
    {"something else", std::make_exception_ptr(42), "unknown error", "unknown error of type int"},
    {"no error", nullptr, "(no error)", "(no error)"},
};

class ErrorDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ErrorDescriptionTest, DescribesTheError)
{
    const ErrorDescription description = describeError(GetParam().error);
    EXPECT_EQ(description.localizedDescription, GetParam().localized);
    EXPECT_EQ(description.debugDescription, GetParam().debug);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorDescriptionTest, ::testing::ValuesIn(descriptionCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

class ErrorHandlerTest : public ::testing::Test {
protected:
    RecordingLogger logger;
    RecordingAlertPresenter alerts;
    RecordingEmailer emailer;
    ErrorHandler handler{logger, alerts, emailer};
};

TEST_F(ErrorHandlerTest, LogsTheErrorAndShowsTheAlert)
{
    handler.logError(std::make_exception_ptr(std::runtime_error("broken")));
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_EQ(logger.lines[0].level, LogLevel::error);
    EXPECT_EQ(logger.lines[0].message, "std::runtime_error: broken");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].reportText, "Reported error: broken\n\nstd::runtime_error: broken");
}

TEST_F(ErrorHandlerTest, LocatedErrorsCarryTheirPlace)
{
    handler.handleException(std::string("no table"), "paste", "Paste.cpp", 12);
    handler.handleException(std::nullopt, "save", "Save.cpp", 3);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0].reportText,
              "Reported error: no table\n\nError Domain=de.brevanholt.Coravelle.exception Code=0 \"no table\" "
              "UserInfo={de.brevanholt.Coravelle.exception.function=paste, "
              "de.brevanholt.Coravelle.exception.file=Paste.cpp, de.brevanholt.Coravelle.exception.line=12}");
    EXPECT_EQ(alerts.alerts[1].reportText.rfind("Reported error: The operation couldn\u2019t be completed. "
                                                "(de.brevanholt.Coravelle.exception error 0.)",
                                                0),
              0u);
}

TEST_F(ErrorHandlerTest, AnErrorOfAnotherThreadIsShownOnTheMainThread)
{
    std::thread worker([&] { handler.logError(std::make_exception_ptr(std::runtime_error("worker"))); });
    worker.join();
    EXPECT_TRUE(alerts.alerts.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.alerts.size(), 1u);
}

} // namespace
