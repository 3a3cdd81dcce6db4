#include "settings_host.h"

#include "config/Settings.h"

void ConfigTest::SetUp()
{
    ASSERT_TRUE(m_prefs.isValid());
    SettingsHost::SetUserPrefDir(m_prefs.path() + QLatin1Char('/'));
    SettingsHost::SetVersion(QStringLiteral("2026"));
    ResetSettings();
    SettingsHost::TakeMessages();
}

void ConfigTest::TearDown()
{
    SettingsHost::TakeMessages();
}

void ConfigTest::ResetSettings()
{
    Settings = SettingsRecord();
    InitializeHostVersion();
}
