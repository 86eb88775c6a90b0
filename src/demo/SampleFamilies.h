#pragma once

#include "demo/SampleModel.h"

#include <QList>
#include <QSet>

namespace ketora {

class Database;
class SampleRandom;

namespace sample {

class SampleRates;

// The client families of the sample center with their addresses, alternate sponsors and
// children, and each child's weekly days, schedule and planned times.
class SampleFamilies {
public:
    // Writes `familyCount` families through `records`, a connection with Clients.MDB,
    // Children.MDB and Closed.MDB attached as "clients", "children" and "closed"; the caller
    // holds the transaction. Children start before the event months, except infants too young
    // for that and a few new enrolments, which start inside them.
    static SampleFamilies write(Database &records, int familyCount, const SampleRates &rates,
                                const GroupNumbers &groups, const EventWindow &window,
                                SampleRandom &random);

    QList<SampleFamily> families;
    QList<SampleChild> children;
    int sponsorRows = 0;

private:
    SampleFamilies(Database &records, const SampleRates &rates, const GroupNumbers &groups,
                   const EventWindow &window, SampleRandom &random);

    struct ChildDraft;

    // `index` counts the families from 0.
    void writeFamily(int index);
    ChildDraft draftChild(const QString &lastName, bool familyActive, bool mayLeave);
    int newParentPin();
    void writeAddress(qint64 clientId, const QString &primaryFirst, const QString &lastName,
                      bool hasSpouse, const QString &spouseFirst, const QString &spouseLast);
    void writeSponsors(qint64 clientId, const QString &lastName);
    qint64 writeChild(qint64 clientId, int childOrder, const ChildDraft &draft);
    void writeSchedule(const SampleChild &child);

    Database &m_records;
    const SampleRates &m_rates;
    const GroupNumbers &m_groups;
    const EventWindow &m_window;
    SampleRandom &m_random;
    QSet<int> m_usedPins;
};

} // namespace sample
} // namespace ketora
