#pragma once

#include "demo/SampleModel.h"

namespace ketora {

class DataFolder;
class SampleRandom;

namespace sample {

// The center's employees and their clock events.
class SampleStaff {
public:
    // Writes `activeCount` working employees and one former employee (deactivated) to
    // Employee.MDB, then the working employees' events of every month of the window into
    // the month's employee time file: each workday an arrival, often a lunch break, and a
    // departure, entered as staff would type them (no PIN, their own classroom).
    static SampleStaff write(const DataFolder &folder, int activeCount, const GroupNumbers &groups,
                             const EventWindow &window, SampleRandom &random);

    int employees = 0; // deactivated one included
    int activeEmployees = 0;
    int events = 0;
};

} // namespace sample
} // namespace ketora
