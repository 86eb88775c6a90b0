#pragma once

#include "store/DataFolder.h"

#include <QDate>

namespace ketora {

class SampleRandom;

// The sample center's vaccines with the ages their doses fall due, and the doses its children
// were given: most on time, some late, some not yet, so the immunization notices find work.
void writeSampleImmunizations(const DataFolder &folder, QDate today, SampleRandom &random);

} // namespace ketora
