#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QtGlobal>

namespace ketora {

struct SampleCenterOptions {
    int families = 40; // 1 .. maxFamilies
    int months = 3;    // months of clock events up to today, this month included: 1 .. maxMonths
    quint32 seed = 1;

    static constexpr int maxFamilies = 20000;
    static constexpr int maxMonths = 24;
};

struct SampleCenterSummary {
    int families = 0; // deactivated ones included
    int activeFamilies = 0;
    int children = 0; // deactivated ones included
    int activeChildren = 0;
    int sponsorRows = 0;
    int employees = 0; // deactivated ones included
    int activeEmployees = 0;
    int parentRates = 0; // a progressive rate counts once
    int subsidyRates = 0;
    int childEvents = 0;
    int employeeEvents = 0;
    int payments = 0;
    QDate firstEventDay; // the first day of the earliest event month
    QDate lastEventDay;  // today
};

// Makes a believable sample center in a new data folder: center settings, classrooms and
// programs, named parent and subsidy rates of every billing type, families with their
// children, schedules and planned times, employees, the clock events of the last
// `options.months` months up to `today` (open days only, Monday to Friday), a few
// payments in this year's ledger and a small chart of accounts.
//
// The same options and today give the same rows, on every platform. The folder must hold
// no data file yet (StoreError otherwise, nothing written); options outside their bounds
// and an invalid today throw std::invalid_argument.
SampleCenterSummary makeSampleCenter(const DataFolder &folder, const SampleCenterOptions &options,
                                     QDate today);

} // namespace ketora
