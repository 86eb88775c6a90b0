#pragma once

#include "demo/SampleModel.h"

#include <QList>

namespace ketora {

class DataFolder;
class SampleRandom;

namespace sample {

// Writes the children's clock events of every month of the window into the month's time
// file, one transaction per file, and returns how many were written. Active children only,
// on their registered weekdays from their start date to today (drop-in children now and
// then), each event carrying the child's class, program and rates. A believable month has
// absences, late pickups after closing and now and then an arrival nobody signed out.
int writeChildClockEvents(const DataFolder &folder, const QList<SampleChild> &children,
                          const EventWindow &window, SampleRandom &random);

} // namespace sample
} // namespace ketora
