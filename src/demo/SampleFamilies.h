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
    //
    // `details` gives what billing never reads (work addresses, the other household's
    // address, more sponsors): drawn apart from `random`, so adding such details never moves
    // the children, rates and attendance a seed has always given.
    static SampleFamilies write(Database &records, int familyCount, const SampleRates &rates,
                                const GroupNumbers &groups, const EventWindow &window,
                                SampleRandom &random, SampleRandom &details);

    QList<SampleFamily> families;
    QList<SampleChild> children;
    int sponsorRows = 0;

private:
    SampleFamilies(Database &records, const SampleRates &rates, const GroupNumbers &groups,
                   const EventWindow &window, SampleRandom &random, SampleRandom &details);

    struct ChildDraft;

    // `index` counts the families from 0.
    void writeFamily(int index);
    ChildDraft draftChild(const QString &lastName, bool familyActive, bool mayLeave);
    enum class Draws { Sample, Details };

    int newParentPin();
    // `wanted`, or the next five-digit PIN after it that nobody holds.
    int freePin(int wanted);
    void writeAddress(qint64 clientId, const QString &primaryFirst, const QString &lastName,
                      bool hasSpouse, const QString &spouseFirst, const QString &spouseLast);
    void writeOtherHousehold(qint64 clientId, const QString &lastName);
    void writeSponsors(qint64 clientId, const QString &lastName, Draws draws);
    qint64 writeChild(qint64 clientId, int childOrder, const ChildDraft &draft);
    void writeSchedule(const SampleChild &child);

    Database &m_records;
    const SampleRates &m_rates;
    const GroupNumbers &m_groups;
    const EventWindow &m_window;
    SampleRandom &m_random;
    SampleRandom &m_details;
    QSet<int> m_drawnPins;
    QSet<int> m_usedPins;
};

} // namespace sample
} // namespace ketora
