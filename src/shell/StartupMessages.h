#pragma once

#include "store/StoreError.h"
#include "store/UpgradeChecks.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ketora {

// The texts of the start-up and first-run messages, used as they stand: the help desk and the
// printed set-up guide quote them.
namespace startup {

// Between the parts of a failure message: line feed, carriage return, twice, as the messages
// have always been written.
inline const QString paragraphBreak = QStringLiteral("\n\r\n\r");

// A folder with data files that lacks some, or the checks of the files failed: the message
// that ends the start, or nullopt when the folder may be used.
std::optional<QString> upgradeFailureMessage(const UpgradeReport &report,
                                             const QString &programVersion);
QString incompatibleDataMessage(const QString &programVersion);
QString repairMessage(const QString &fileName);
// "component missing", "wrong version" and "cannot open" store failures.
QString storeComponentMissingMessage(int number, const QString &description);
QString storeVersionMessage(int number, const QString &description);
QString storeCannotOpenMessage(int number, const QString &description);
QString cannotContinueMessage(int number, const QString &description);
// Subject files missing from a folder that holds others.
QString missingFilesMessage(const QStringList &fileNames);
// The message that ends the start for any store failure, by its kind.
QString failureMessage(const StoreError &error);

QString newDataFolderQuestion(const QString &folderPath);
// The password question of a server that asks for one; `refused` after a wrong one.
QString serverPasswordQuestion(const QString &serverUrl, bool refused);

inline const QString exitTitle = QStringLiteral("Exit KETORA");
inline const QString exitQuestion = QStringLiteral("Are you sure?");

} // namespace startup

// The first-run setup wizard's messages and their titles.
namespace wizard {

inline const QString part1Title = QStringLiteral("KETORA Zevuve Setup Wizard - Part 1");
inline const QString part1Text = QStringLiteral(
    "Enter the center's name and address information. Click OK to move on to Part 2 of the "
    "KETORA Zevuve Setup Wizard.");
inline const QString part2Title = QStringLiteral("KETORA Zevuve Setup Wizard - Part 2");
inline const QString part2Text = QStringLiteral(
    "Enter the hours and days of operation. Change the Default Period Length to see all date "
    "ranges in KETORA Zevuve change to larger than 1 week. Click OK to proceed to Part 3 of the "
    "KETORA Zevuve Setup Wizard.");
inline const QString part3Title = QStringLiteral("KETORA Zevuve Setup Wizard - Part 3");
inline const QString part3Text = QStringLiteral(
    "Enter the center's programs and classrooms. Click EXIT to proceed to the Final part of the "
    "KETORA Zevuve Setup Wizard.");
inline const QString finalTitle = QStringLiteral("KETORA Zevuve Setup Wizard - Final Part");
inline const QString finalText = QStringLiteral(
    "Enter the center's rates. Consult your KETORA Zevuve Setup guide for more information. "
    "Click Exit to complete the KETORA Zevuve Setup Wizard.");

} // namespace wizard

} // namespace ketora
