#include "settings_host.h"

#include <te2host/Recorder.h>

#include "config/Settings.h"
#include "support/HostMessages.h"

namespace {
const std::string PrefDirQuery = "internalVar -userPrefDir";
} // namespace

void SettingsHost::SetUserPrefDir(const QString& dir)
{
    // Answered word for word, so the tests choose whether it ends with "/".
    te2host::ClearCannedAnswers();
    // An empty dir stands for a query that fails, not for an empty answer.
    if (dir.isEmpty())
        te2host::AddForcedFailure(te2host::Language::Mel, PrefDirQuery, std::string());
    else
        te2host::AddCannedAnswer(te2host::Language::Mel, PrefDirQuery,
                                 te2::mel::MelValue::FromString(dir.toStdString()));
}

void SettingsHost::SetVersion(const QString& version) { te2host::SetVersion(version.toStdString()); }

QStringList SettingsHost::TakeMessages()
{
    QStringList texts;
    for (const te2test::Message& message : te2test::TakeMessages())
        texts.append(QString::fromStdString(message.second));
    return texts;
}

void ConfigTest::SetUp()
{
    // A fatal failure here skips the test body, but TearDown still runs; resetting the unset
    // standIn is harmless.
    ASSERT_TRUE(prefs.isValid());
    te2host::StandInOptions options;
    options.prefsDir = prefs.path().toStdString();
    standIn = std::make_unique<te2host::ScopedStandIn>(options);
    SettingsHost::SetUserPrefDir(prefs.path() + QLatin1Char('/'));
    SettingsHost::SetVersion(QStringLiteral("2026"));
    ResetSettings();
    SettingsHost::TakeMessages();
}

void ConfigTest::TearDown() { standIn.reset(); }

void ConfigTest::ResetSettings()
{
    Settings = SettingsRecord();
    InitializeHostVersion();
}
