#pragma once
// What the configuration tests need of the stand-in Maya: the folder that
// "internalVar -userPrefDir" answers, the "about -version" text, and the
// messages that reached Maya's message line.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace SettingsHost {
void SetUserPrefDir(const QString& dir); // empty: Maya cannot name the folder
void SetVersion(const QString& version);
QStringList TakeMessages(); // since the last call, oldest first
} // namespace SettingsHost

// Each test starts from the defaults with a fresh, empty preferences folder
// named as Maya names it (with a final "/") and a Maya 2026 host.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString PrefsDir() const { return m_prefs.path(); }
    QString ConfigDir() const { return m_prefs.path() + QStringLiteral("/tolvaneEditor2"); }
    QString SettingsFile() const { return ConfigDir() + QStringLiteral("/tolvaneEditor2.ini"); }
    // Restores the defaults, as a new process does before it loads the file.
    static void ResetSettings();

private:
    QTemporaryDir m_prefs;
};
