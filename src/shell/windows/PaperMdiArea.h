#pragma once

#include <QMdiArea>
#include <QPixmap>

namespace ketora {

// The frame's window area. When the center keeps a background picture (KetPaper.bmp in the
// data folder) it is stretched over the whole area and follows every resize.
class PaperMdiArea : public QMdiArea {
    Q_OBJECT

public:
    explicit PaperMdiArea(QWidget *parent = nullptr);

    // Loads the picture; false (and the plain background kept) when the file is missing or
    // cannot be read.
    bool loadPaper(const QByteArray &picture);
    bool hasPaper() const { return !m_paper.isNull(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void stretchPaper();

    QPixmap m_paper;
};

} // namespace ketora
