#pragma once

#include "shell/framework/WorkingWindow.h"

class QLabel;

namespace ketora {

// The picture window "Visual": the picture of the child the request names, or of a family's
// parent or sponsor (the request's family and, as its purpose, the field that holds the
// picture: "ClientPhoto", "SpousePhoto", "Alternate1Photo" .. "Alternate5Photo"). It takes
// the picture's size, made smaller to fit the screen. A picture that is no longer there is
// reported and the window closes.
class ChildVisual : public WorkingWindow {
    Q_OBJECT

public:
    ChildVisual(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

    // Whether a picture is shown (false once the missing-picture message was given).
    bool showsPicture() const { return m_shown; }

private:
    QString storedName();

    QLabel *m_picture = nullptr;
    bool m_shown = false;
};

} // namespace ketora
