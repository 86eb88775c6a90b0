#pragma once

#include "demo/SampleModel.h"

#include <QMap>
#include <QString>

namespace ketora {

class Database;
class SampleRandom;

namespace sample {

// The named rates of the sample center: parent rates of every billing type and their
// subsidy twins, written to Rateinfo.Mdb, and the choice of a believable rate for a child.
class SampleRates {
public:
    // Adds every rate to the rate tables of `rateInfo` (the caller holds the transaction).
    // A progressive rate gets one row in each table of its family, all with the number the
    // first table gave it.
    static SampleRates write(Database &rateInfo);

    // A parent rate that fits the classroom and program.
    RateChoice parentRateFor(Classroom classroom, Program program, SampleRandom &random) const;
    // A subsidy rate of the parent rate's billing type, as agencies pay by the same period.
    RateChoice subsidyRateFor(const RateChoice &parentRate, Classroom classroom,
                              SampleRandom &random) const;
    // What a week of care at a parent rate comes to, roughly, in dollars: for payment amounts.
    double weeklyPrice(const RateChoice &parentRate) const;

    int parentRateCount() const { return static_cast<int>(m_parent.size()); }
    int subsidyRateCount() const { return static_cast<int>(m_subsidy.size()); }

private:
    struct NamedRate {
        RateChoice choice;
        double weeklyPrice = 0;
    };

    RateChoice parent(const QString &name) const;

    QMap<QString, NamedRate> m_parent;
    QMap<QString, NamedRate> m_subsidy;
};

} // namespace sample
} // namespace ketora
