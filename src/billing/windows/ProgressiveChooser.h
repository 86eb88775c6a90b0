#pragma once

#include "billing/windows/RateWindowApis.h"
#include "shell/framework/WorkingWindow.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace ketora {

// "Progressive rates" (window `ProgressiveChooser`) and "Progressive Subsidy Rates"
// (`ProgressiveSubChooser`): one option per table of a progressive rate. Pressing an option
// opens that table's editor on the rate's row, closing the editor open before; "Copy Rate"
// copies the open hour table into other hour tables of the rate. "&Cancel" closes the open
// editor without saving, and the chooser.
class ProgressiveChooser : public WorkingWindow, public RateEditorApi {
    Q_OBJECT

public:
    ProgressiveChooser(const QString &name, Session &session, Prompter &prompter,
                       WindowManager &windows, const WindowRequest &request = {},
                       QWidget *parent = nullptr);

    int helpTopic() const override { return m_subsidy ? 496 : 290; }

    void showRate(const RateEditTarget &target) override;
    FieldValues shownValues() const override;

    // The option last pressed, -1 before any.
    int progressiveChoice() const { return m_choice; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Option {
        QString caption;
        QString editorSuffix;
        QString table;
        bool hourTable = true;
    };

    void openEditorOf(int option);
    void closeEditor();
    void copyRate();
    void enableCopyRate();

    bool m_subsidy = false;
    QList<Option> m_options;
    RateEditTarget m_rate;
    int m_choice = -1;
    QPointer<WorkingWindow> m_editor;
    QLabel *m_rateName = nullptr;
    QList<QAbstractButton *> m_optionButtons;
    QPushButton *m_copyButton = nullptr;
};

} // namespace ketora
