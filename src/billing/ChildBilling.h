#pragma once

#include "billing/BillingContext.h"

namespace ketora {

// One child's bill for the period: the attendance of each day, the day charges on both
// sides, and the period steps, in the order the rules give them. Internal to the engine.
//
// An object bills its child once: the constructor reads the registration and counts the
// attended days, and bill() runs the days and the period steps on the object it consumes,
// so no count is ever carried into a second bill.
class ChildBilling {
public:
    ChildBilling(const RunContext &run, const ChildInput &input);

    ChildBill bill() &&;

    // What the family rules need of this child before its family is billed: per day, whether
    // it attended a day that is charged; and whether it attended any day.
    struct Attendance {
        QList<bool> chargedDays;
        bool attended = false;
    };
    Attendance attendance() const;

private:
    // What a side's billing type and rate number are on one day; no type when the stored
    // number is none of the six, which charges nothing.
    struct DayRates {
        std::optional<BillingType> parentType;
        qint64 parentRate = 0;
        std::optional<BillingType> subsidyType;
        qint64 subsidyRate = 0;

        std::optional<BillingType> type(Side side) const { return side == Side::Parent ? parentType : subsidyType; }
        qint64 rate(Side side) const { return side == Side::Parent ? parentRate : subsidyRate; }
        bool isOfType(Side side, BillingType billingType) const { return type(side) == billingType; }
    };
    // The flags a side keeps across the days of the period.
    struct SideState {
        int chargedAbsentDays = 0;
        int monthStartFlag = 0;
        int semimonthFlag = 0;
        // Progressive rates: registered days not yet charged (may go below 0), days
        // attended so far, and the progressive charges so far.
        int remainingRegistered = 0;
        int attendedSoFar = 0;
        Money progressiveSum;
    };
    // One side's result of a day's step.
    struct SideCharge {
        Money charge;
        Money extra;
        QString label;
    };
    struct DayWork {
        int index = 0;
        QDate date;
        int minutes = 0;
        double status = 0;
        DayBill::Clocking clocking = DayBill::Clocking::NoEvents;
        int attendedSeconds = 0;
        QTime lastDeparture;       // of the day's last complete stay, not cut at closing
        MinuteMap attended;
        MinuteMap tasks;
        int scheduledMinutes = 0;
        bool registered = false;
        DayRates rates;
        Money care;
        Money subsidy;
        Money extra;
        Money latePenalty;         // the part of `extra` that is the late-pickup penalty
        QString rateLabel;
        QString subsidyLabel;

        // The side's charge of the day: the parent's care or the subsidy.
        Money &charge(Side side) { return side == Side::Parent ? care : subsidy; }
    };

    SideState &stateOf(Side side) { return side == Side::Parent ? m_parent : m_subsidy; }
    const SideState &stateOf(Side side) const { return side == Side::Parent ? m_parent : m_subsidy; }

    // Attendance.
    int countRegisteredDays() const;
    bool isRegisteredOn(QDate date) const;
    int countAttendedDays() const;
    DayWork readDay(int index) const;
    void readAttendance(DayWork &day) const;
    void readSchedule(DayWork &day);
    bool isCharged(const DayWork &day) const;

    // A day's charge on both sides and the rules that follow it.
    void chargeDay(DayWork &day);
    SideCharge chargeSide(Side side, DayWork &day);
    void hourlyStep(Side side, const DayWork &day, const RateRow &row, SideCharge &result) const;
    void dailyStep(Side side, const DayWork &day, qint64 rateNumber, SideCharge &result);
    void weeklyStep(const DayWork &day, const RateRow &row, SideCharge &result) const;
    void biweeklyStep(const DayWork &day, const RateRow &row, SideCharge &result) const;
    void semimonthlyStep(Side side, const DayWork &day, const RateRow &row, SideCharge &result);
    void monthlyStep(Side side, const DayWork &day, const RateRow &row, SideCharge &result);
    bool stepRuns(BillingType type, const DayWork &day) const;
    void dailyOvertime(const RateRow &row, int minutes, SideCharge &result) const;
    QString completedLabel(Side side, std::optional<BillingType> type, const QString &label) const;
    void unscheduledOvertime(DayWork &day) const;
    void applyLatePickupPenalty(DayWork &day);

    // Progressive rates.
    void applyProgressiveStep(Side side, const DayWork &day, SideCharge &result);
    int progressiveMinutes(Side side, const DayWork &day) const;
    bool progressiveStepRuns(Side side, const DayWork &day, int minutes) const;
    ProgressiveTable progressiveHourTable(Side side, const DayWork &day) const;
    const RateRow *specialRates(Side side, qint64 rateNumber) const;

    // Subsidies.
    void applySubsidyCutoff(DayWork &day, SideCharge &subsidy);
    bool subsidyEndedBeforePeriod() const;

    // Discounts.
    void applyProgramRateDiscount(Side side, DayWork &day);
    void applyParentShareDiscount(DayWork &day);
    double discountPercent(Side rules, const RateRow *row, bool attendanceAllows) const;
    double dayDiscountPercent(Side side, const DayWork &day) const;

    // Period steps after the last day.
    void runPeriodSteps();
    void applyDollarDiscount();
    void periodOvertime(Side side);
    void dailyAddOns(Side side);
    void applyProgressiveAddOns(Side side);
    void applyProgressiveWeeklyMinimum(Side side);
    void applyGenericCharges();
    void applyFamilyAbsentRule();
    void applyTuition();
    void applyTax();
    void moveSeventhDayToFifth();
    void addToLastDay(Side side, Money amount, bool toExtras);
    void clearCharges();
    Money daysCare() const;
    Money childCare() const;

    const RunContext &m_run;
    const ChildInput &m_input;
    // Read once, by the constructor.
    int m_registeredDays = 0;
    int m_attendedDays = 0;

    QList<DayWork> m_days;
    SideState m_parent;
    SideState m_subsidy;
    // Registered by its schedule, or an hourly child with tasks from the first day it has any.
    bool m_scheduled = false;
    int m_periodMinutes = 0;
    Money m_subsidyDayTotal;   // the days' subsidy before the subsidy's period amounts
    // The dollar discount: it lowers the child's period care, while every day keeps what it
    // cost, so the period care is the days' care less this.
    Money m_dollarDiscount;
};

} // namespace ketora
