#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the rates and billing windows under their names: the rates window `ParentRates`
// (parent or subsidy rates by the session's `subsidyRateMode`), its editors and choosers,
// the naming windows, the copy window `CopySchedule` in its copy-rate mode, and the billing
// window `BillingFrontEnd`.
void registerBillingWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
