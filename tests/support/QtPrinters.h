#pragma once
// How gtest prints Qt's strings in failed expectations and test parameters: as
// quoted text, not as the bytes of each QChar. te2_add_test includes this
// header in every test source, so that every program prints them alike.

#include <QString>
#include <QStringList>
#include <ostream>

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
