#pragma once

#include "records/HealthRecords.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ketora {

// `Immunizations`: the dates of up to five doses of each of ten vaccines of a child or an
// employee, one row per vaccine. "&Log Actions" opens `ImmuSelect`, which puts one date into
// the next empty dose of several vaccines at once. "&Ok" checks every date first and then
// replaces the owner's dates whole, so a mistyped date loses nothing; "&Cancel" asks before
// dropping dates typed since the window opened.
class Immunizations : public EditingWindow {
    Q_OBJECT

public:
    Immunizations(Session &session, Prompter &prompter, WindowManager &windows,
                  const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 396; }

    // Puts `date` into the first empty dose box of each vaccine (0-based) listed; a vaccine
    // with all five filled is left as it is.
    void logDate(const QString &date, const QList<int> &vaccines);

    static QString cancelQuestion();   // "Cancel saving new dates - are you sure?"

protected:
    bool save() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openLogActions();

    PersonId m_owner;
    std::array<QLabel *, 10> m_vaccines{};
    std::array<DateBox *, 50> m_boxes{};
    bool m_unsaved = false;
};

// `ImmuSelect` ("Select Actions"): a date and the vaccines it was given for, handed to the
// immunization window that opened it.
class ImmuSelect : public EditingWindow {
    Q_OBJECT

public:
    ImmuSelect(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

    // The vaccine captions: check box r shows name r and is hidden where the name is empty.
    void showVaccines(const QStringList &names);
    static QString dateFirstMessage();   // "You must first enter a date."

Q_SIGNALS:
    void actionsChosen(const QString &date, const QList<int> &vaccines);

protected:
    bool save() override;

private:
    DateBox *m_date = nullptr;
    std::array<QCheckBox *, 10> m_vaccines{};
};

} // namespace ketora
