#pragma once

#include "base/Refusal.h"
#include "billing/BillingRun.h"

namespace ketora {

// Whether a run may go on in the year it is made: posting after next year's ledger exists,
// billing a period already posted in last year's ledger, and posting or printing ahead into
// next year are refused (Refusal, an error); posting a period that ends next year needs the
// user's answer to a warning, which is returned. Years are compared in full. Returns nullopt
// when the run may go on.
std::optional<QString> checkYearRule(const DataFolder &folder, const BillingRequest &request);

// The question the posting warning asks, titled "WARNING!".
QString postingNextYearWarning();

} // namespace ketora
