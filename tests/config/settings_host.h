#pragma once
// What the configuration tests need of the stand-in Maya: the folder that
// "internalVar -userPrefDir" answers, the "about -version" text, and the
// messages that reached Maya's message line.

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <te2host/StandIn.h>

namespace SettingsHost {
void SetUserPrefDir(const QString& dir); // empty: Maya cannot name the folder
void SetVersion(const QString& version);
QStringList TakeMessages(); // since the last call, oldest first
} // namespace SettingsHost

// Each test runs in a fresh stand-in Maya 2026 whose preferences folder is an
// empty temporary folder, named as Maya names it (with a final "/"), and
// starts from the defaults.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString PrefsDir() const { return prefs.path(); }
    QString ConfigDir() const { return prefs.path() + QStringLiteral("/tolvaneEditor2"); }
    QString SettingsFile() const { return ConfigDir() + QStringLiteral("/tolvaneEditor2.ini"); }
    // Restores the defaults, as a new process does before it loads the file.
    static void ResetSettings();

private:
    QTemporaryDir prefs;
    std::unique_ptr<te2host::ScopedStandIn> standIn;
};
