// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

class QScreen;

// A window whose client area and controls are designed in twips, drawn at the one scale at
// which it shows whole: 1 as designed, less where its screen or, on Wayland, the size the
// compositor gives it has too little room. On X a pupil's own resize moves nothing.
class FittedWindow : public QWidget
{
    Q_OBJECT

public:
    // Where the design gives the window no place of its own, the system places it, and only
    // the size of `clientArea` counts; else its left and top are measured from the screen's
    // top-left corner.
    enum class Place { Designed, System };
    FittedWindow(const QRect &clientArea, Place place);

    // Fits the window to the screen and puts it at its place there.
    void placeOn(const QScreen *screen);
    // Before the window shows again, with the pupil looking at `screen`: a window that the
    // pupil has moved stays where it was left, one the program placed follows the pupil to
    // the screen, and one whose place lies on no screen any more comes back on that one.
    void prepareToShowOn(const QScreen *screen);
    // Hides the window; shown again, it comes back where it stood, also where the system
    // chose its place.
    void hideInPlace();
    // A hidden window gives up the image of itself that it was last drawn into, to be
    // drawn anew when it is shown again.
    void releaseImage();

protected:
    // The control stands at `twips`, in `font` where it has a font of its own.
    void addControl(QWidget *control, const QRect &twips,
                    const std::optional<QFont> &font = std::nullopt);
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut(qreal scale);
    // Where a designed font is missing, its stand-in may be wider than the font the boxes
    // were designed for: a label's caption that would not fit its box is drawn smaller.
    void fitCaptions();

    struct Control
    {
        QWidget *widget;
        QRect twips;
        std::optional<QFont> font;
    };
    std::vector<Control> m_controls;
    QRect m_clientArea; // in twips
    Place m_place;
    QFont m_windowFont; // as designed, for the controls without a font of their own
    qreal m_scale = 0; // none yet
    std::optional<QPoint> m_placedAt; // the client area's top-left, where the program put it
};
