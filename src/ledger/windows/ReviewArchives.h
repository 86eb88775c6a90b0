#pragma once

#include "shell/framework/WorkingWindow.h"

class QComboBox;

namespace ketora {

// "Review Archived Transactions" (window `ReviewArchives`): chooses a ledger year. Opened as
// the menu opens it, it lists the family ledgers of earlier years and opens the chosen one,
// read only, in the ledger window. Opened for a yearly report (the request's purpose
// "YearlyFinSum", "YearlyIncomeDetail" or "YearlyIncomeSum") it offers this year and last
// year and hands the year chosen to the report options window `WeeklyReportOptions`.
class ReviewArchives : public WorkingWindow {
    Q_OBJECT

public:
    ReviewArchives(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request = {}, QWidget *parent = nullptr);

    bool choosesReportYear() const;

    static QString noArchivesMessage();

private:
    void loadArchives();
    void loadReportYears();
    void accept();
    void openArchive(int year);
    void openReportOptions(int year);

    QComboBox *m_years = nullptr;
};

} // namespace ketora
