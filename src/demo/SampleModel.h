#pragma once

#include <QDate>
#include <QList>

#include <array>

// The plain values the parts of the sample center hand each other while it is written.
namespace ketora::sample {

enum class Classroom { Infants, Toddlers, Preschool, SchoolAge };
enum class Program { FullTime, PartTime, BeforeAfterSchool, DropIn };

inline constexpr int classroomCount = 4;
inline constexpr int programCount = 4;

// The days events are made for: the first day of the earliest month through today.
struct EventWindow {
    QDate first;
    QDate today;

    // The first day of each month of the window, oldest first.
    QList<QDate> months() const
    {
        QList<QDate> result;
        for (QDate month(first.year(), first.month(), 1); month <= today;
             month = month.addMonths(1))
            result.append(month);
        return result;
    }
};

// Numbers the store gave the classrooms and programs, indexed by the enums above.
struct GroupNumbers {
    std::array<qint64, classroomCount> classrooms{};
    std::array<qint64, programCount> programs{};

    qint64 classroom(Classroom room) const { return classrooms.at(static_cast<int>(room)); }
    qint64 program(Program program) const { return programs.at(static_cast<int>(program)); }
};

// A rate as children and events name it: the billing type and the row number in that
// type's table. A subsidy of number 0 means none.
struct RateChoice {
    int billType = 0;
    qint64 number = 0;
};

// What the attendance needs to know of a child written to the store.
struct SampleChild {
    qint64 childId = 0;
    qint64 clientId = 0;
    bool active = true;
    QDate startDate;
    Classroom classroom = Classroom::Preschool;
    Program program = Program::FullTime;
    // The six fields every clock event copies, in their stored order.
    qint64 classNumber = 0;
    qint64 programNumber = 0;
    RateChoice rate;
    RateChoice subsidy;
    // Monday .. Friday; a drop-in child has none and comes now and then.
    std::array<bool, 5> attends{};
    // Usual arrival and departure, minutes after midnight. A before- and after-school child
    // has a morning stay unless it comes after school only.
    int arrivalMinute = 0;
    int departureMinute = 0;
    bool afterSchoolOnly = false;

    bool attendsOn(QDate date) const
    {
        return date.dayOfWeek() <= 5 && attends.at(date.dayOfWeek() - 1);
    }
};

struct SampleFamily {
    qint64 clientId = 0;
    bool active = true;
    QDate startDate;
    int activeChildren = 0;
};

// Opening and closing of the sample center, Monday to Friday, in minutes after midnight.
inline constexpr int openingMinute = 7 * 60;
inline constexpr int closingMinute = 18 * 60;

} // namespace ketora::sample
