/*
 * Builds the texts shown when start-up stops or asks the user a question. Each failure message
 * follows one layout: a lead sentence, paragraphBreak, the error number and description,
 * paragraphBreak, then advice. registrationMessage supplies that layout for the store failures
 * that ask the user to register library files, which differ only in the list of files.
 * failureMessage and upgradeFailureMessage pick among these builders by the error's kind or by the
 * upgrade outcome.
 */
#include "shell/StartupMessages.h"

namespace ketora::startup {

// The dlls text goes into the advice's command exactly as given. Callers pass several file names
// separated by spaces.
static QString registrationMessage(int number, const QString &description, const QString &dlls)
{
    return QStringLiteral("KETORA Zevuve cannot continue due to the following Windows Dll "
                          "registration error.")
        + paragraphBreak + QString::number(number) + QLatin1Char(' ') + description
        + paragraphBreak
        + QStringLiteral("Please click on Start, then Run and type in the following command "
                         "REGSVR32 %1 then click OK. Now run KETORA Zevuve again.")
              .arg(dlls);
}

QString incompatibleDataMessage(const QString &programVersion)
{
    return QStringLiteral("Your data is not compatible with KETORA Zevuve ") + programVersion
        + QStringLiteral(". Please run Update Databases and try again.");
}

QString repairMessage(const QString &fileName)
{
    // The file name appears twice: once as the subject and once as the entry the user picks in the
    // repair utility.
    return fileName
        + QStringLiteral(" needs repair. Click Start then, All Programs, Ketora Zevuve, Utilities "
                         "and Repair Databases. Then Click Select Database and scroll to the one "
                         "named ")
        + fileName
        + QStringLiteral(". Click on it then click the open button and click YES to repair the "
                         "file. Click OK after the repair status message, then Cancel to exit the "
                         "utility. Next, try starting KETORA Zevuve again. If you have further "
                         "problems please call Vestrel KETORA Zevuve technical support at "
                         "1-800-555-0142.");
}

QString storeComponentMissingMessage(int number, const QString &description)
{
    return registrationMessage(number, description, QStringLiteral("DAO350.DLL DAO360.DLL"));
}

QString storeVersionMessage(int number, const QString &description)
{
    return registrationMessage(number, description,
                               QStringLiteral("MSRD2X40.DLL MSRD3X40.DLL MSJTES40.DLL"));
}

QString storeCannotOpenMessage(int number, const QString &description)
{
    return registrationMessage(number, description, QStringLiteral("MSRD3X40.DLL MSJTES40.DLL"));
}

QString cannotContinueMessage(int number, const QString &description)
{
    return QStringLiteral("KETORA Zevuve cannot continue due to the following error.")
        + paragraphBreak + QString::number(number) + QLatin1Char(' ') + description
        + paragraphBreak
        + QStringLiteral("Please call Vestrel, Ltd. KETORA Zevuve technical support at "
                         "1-800-555-0142.");
}

QString missingFilesMessage(const QStringList &fileNames)
{
    // The number shown is the integer value of StoreErrorKind::FileNotFound. The names are joined
    // with a comma and a space; for example {"A.Mdb", "B.Mdb"} gives "File not found: A.Mdb,
    // B.Mdb".
    return cannotContinueMessage(static_cast<int>(StoreErrorKind::FileNotFound),
                                 QStringLiteral("File not found: ")
                                     + fileNames.join(QLatin1String(", ")));
}

QString failureMessage(const StoreError &error)
{
    // DamagedFile gets the repair steps for its file, and IncompatibleVersion and CannotOpen get
    // registration advice. Every other kind, FileNotFound included, falls through to the general
    // message carrying the error's own number and text.
    switch (error.kind()) {
    case StoreErrorKind::DamagedFile:
        return repairMessage(error.fileName());
    case StoreErrorKind::IncompatibleVersion:
        return storeVersionMessage(error.number(), error.text());
    case StoreErrorKind::CannotOpen:
        return storeCannotOpenMessage(error.number(), error.text());
    default:
        return cannotContinueMessage(error.number(), error.text());
    }
}

std::optional<QString> upgradeFailureMessage(const UpgradeReport &report,
                                             const QString &programVersion)
{
    // Compatible yields nullopt, so the start goes on. Incompatible asks the user to update the
    // data, and Failed breaks out to report the stored failure.
    switch (report.outcome) {
    case UpgradeReport::Outcome::Compatible:
        return std::nullopt;
    case UpgradeReport::Outcome::Incompatible:
        return incompatibleDataMessage(programVersion);
    case UpgradeReport::Outcome::Failed:
        break;
    }
    // A Failed report with no failure attached still ends the start, with number 0 and an empty
    // description.
    if (!report.failure)
        return cannotContinueMessage(0, QString());
    return failureMessage(*report.failure);
}

QString newDataFolderQuestion(const QString &folderPath)
{
    return QStringLiteral("The folder %1 holds no KETORA Zevuve data. Do you want to create a new "
                          "data folder there?")
        .arg(folderPath);
}

QString serverPasswordQuestion(const QString &serverUrl, bool refused)
{
    // `refused` selects the wording used after a rejected password. Both wordings end in
    // "Password:" so the answer follows the prompt.
    return refused ? QStringLiteral("The server %1 refused that password. Password:").arg(serverUrl)
                   : QStringLiteral("The server %1 asks for a password. Password:").arg(serverUrl);
}

} // namespace ketora::startup
