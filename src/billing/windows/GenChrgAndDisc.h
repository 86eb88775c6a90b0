#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QLineEdit;
class QRadioButton;

namespace ketora {

// "Generic Charges and Discounts" (window name `GenChrgAndDisc`): the charges added to every
// child's and every family's bill, the tax on parent charges, the sibling discounts and the
// two rules that say what a discount applies to (the row of `Discounts`). A number box
// cannot be left holding something that is not a number.
class GenChrgAndDisc : public EditingWindow {
    Q_OBJECT

public:
    GenChrgAndDisc(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 527; }

protected:
    bool save() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // `Text1(0)` .. `Text1(4)`, as numbered on the window.
    enum Box { Tax, ChildAmount, ClientAmount, SecondChild, ThirdChild, BoxCount };

    void loadRecord();
    QLineEdit *nameBox(const QString &objectName);
    void properCaseName(QLineEdit *box);
    // Shows the message and keeps the focus in the box when it holds no number.
    void checkBox(int box);

    std::array<QLineEdit *, BoxCount> m_boxes{};
    QLineEdit *m_childName = nullptr;
    QLineEdit *m_clientName = nullptr;
    QRadioButton *m_programRate = nullptr;
    QRadioButton *m_parentPortion = nullptr;
    QRadioButton *m_byAttendance = nullptr;
    QRadioButton *m_byEnrollment = nullptr;
    bool m_checking = false;
};

} // namespace ketora
