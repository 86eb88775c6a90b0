#pragma once

#include "store/TableLayout.h"

#include <QList>
#include <QString>

namespace ketora {

// What kind of database file a layout describes, and so who creates it and when.
enum class FileKind {
    Subject,            // one per data folder, made by `ketora-cli init`
    YearLedger,         // Ledger<yy>.MDB
    YearSubsidyLedger,  // Sub<yy>.MDB
    MonthChildTimes,    // Time<mm><yy>.MDB
    MonthEmployeeTimes, // ETme<mm><yy>.MDB
    Scratch,            // Temp.MDB, re-created by each user
    Optional,           // made by the program that owns it, not by init (Calendar.mdb)
};

// A saved query: a named SELECT kept in the file (a view in the store).
struct QueryLayout {
    QString name;
    QString select;
};

struct TablePlacement {
    TableLayout layout;
    bool createdWithFile = true;  // false: the program creates it on first use
};

struct FileLayout {
    // Subject files: the spelling a new file gets ("Acctno.mdb", "DropAdd.Mdb").
    // Period files: the stem the date digits follow ("Ledger", "Time").
    QString name;
    FileKind kind = FileKind::Subject;
    QList<TablePlacement> tables;
    QList<QueryLayout> queries;

    const TableLayout *table(const QString &tableName) const;
};

// Every database file of the data folder with its tables, declared once.
const QList<FileLayout> &fileLayouts();

// The layout of a subject file by name (without regard to case), or of a period or scratch
// file by its kind. Both return nullptr when there is none.
const FileLayout *subjectFileLayout(const QString &fileName);
const FileLayout *fileLayoutOfKind(FileKind kind);
// The layout of any database file by its name: a subject file, a period file (Ledger24.MDB,
// Time0324.MDB) or a scratch file; nullptr for a name the program does not make.
const FileLayout *fileLayoutOf(const QString &fileName);

// Layouts of the files, one function per subject area; fileLayouts() joins them.
QList<FileLayout> familyFileLayouts();    // Clients.MDB, Children.MDB, Notes, Priority, ImmunizationDue
QList<FileLayout> ledgerFileLayouts();    // Ledger<yy>, Sub<yy>, Acctno.mdb
QList<FileLayout> rateFileLayouts();      // Rateinfo.Mdb, Billing.MDB, Temp.MDB statement tables
QList<FileLayout> timeFileLayouts();      // Time/ETme months, Closed, Groups, Rosters, DropAdd
QList<FileLayout> employeeFileLayouts();  // Employee.MDB
QList<FileLayout> calendarFileLayouts();  // Calendar.mdb

} // namespace ketora
