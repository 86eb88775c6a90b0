#pragma once

namespace ketora {

// The two sides every charged day is computed on: what the parent pays and what the subsidy
// agency pays.
enum class Side { Parent, Subsidy };

} // namespace ketora
