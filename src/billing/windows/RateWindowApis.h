#pragma once

#include "rates/RateSetup.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ketora {

// How the rate windows reach each other. Each window implements its part next to
// WorkingWindow; the others find it through WindowManager::find or open and a cast, so no
// window includes another window's header.

// The rate one editor shows: a row of one table, found by the rate's number.
struct RateEditTarget {
    QString table;
    qint64 number = 0;
    QString rateName;
    QString caption;
    int helpTopic = 0;
};

// The rates window (`ParentRates`).
class RatesWindowApi {
public:
    virtual ~RatesWindowApi() = default;
    // The list last clicked, by its billing type's number, or -1.
    virtual int currentRateList() const = 0;
    // A rate the naming window added: listed, selected and opened in its editor.
    virtual void showAddedRate(BillingType type, const RateEntry &rate) = 0;
    // A rate the renaming window renamed.
    virtual void showRenamedRate(BillingType type, const RateEntry &rate) = 0;
};

// The naming and renaming windows (`NameRateTable`, `EditRateName`).
class RateNameApi {
public:
    virtual ~RateNameApi() = default;
    // Names a new rate of the type (none: the user chooses it).
    virtual void startNaming(std::optional<BillingType> type) = 0;
    // Renames the rate.
    virtual void startRenaming(BillingType type, const RateEntry &rate) = 0;
};

// Every rate editor and the progressive choosers.
class RateEditorApi {
public:
    virtual ~RateEditorApi() = default;
    virtual void showRate(const RateEditTarget &target) = 0;
    // The values the boxes show now, saved or not, by field name.
    virtual FieldValues shownValues() const = 0;
};

// The copy window (`CopySchedule`) in its copy-rate mode.
class CopyRateApi {
public:
    virtual ~CopyRateApi() = default;
    // Offers the targets; `apply` gets the targets chosen once the user confirmed.
    virtual void offerRateCopy(const QString &source, const QStringList &targets,
                               std::function<void(const QStringList &chosen)> apply) = 0;
};

} // namespace ketora
