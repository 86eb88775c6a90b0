#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QLineEdit;

namespace ketora {

// "Center Information": the center's name, address, phone and tax numbers. Saving sets the
// program's center name; the set-up wizard opens it first on a new data folder.
class CenterInfo : public EditingWindow {
    Q_OBJECT

public:
    // The boxes in the order shown (objectNames MaskedEdit1_0 .. MaskedEdit1_9).
    enum Box { Name, Business, Street, City, State, County, Zip, Phone, FedId, CtdNumber, BoxCount };

    CenterInfo(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 140; }

protected:
    bool save() override;
    void saved() override;

private:
    void loadRecord();
    void properCaseName(const QString &text);

    std::array<QLineEdit *, BoxCount> m_boxes{};
};

} // namespace ketora
