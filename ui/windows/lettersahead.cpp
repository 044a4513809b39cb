// SPDX-License-Identifier: GPL-3.0-or-later
#include "lettersahead.h"

#include "afterframe.h"
#include "exercisewindow.h"
#include "laidoutcaption.h"
#include "resolutionimage.h"
#include "wordsets.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// Qt keeps a font's rasterised letters for every surface drawn in the same scale and at the
// same resolution, the windows' own included, and each letter at each quarter of a pixel it
// starts at. A laid-out caption puts its letters at whole pixels, so each of them is
// rasterised once, as it draws them; a caption Qt draws is drawn four times, a quarter of a
// pixel apart, so that every letter of it is rasterised at each step. Qt rasterises a letter
// before it clips it, so the image it is drawn into is a single pixel at the menu's
// resolution: the captions' images would only be thrown away.
void rasteriseLettersOf(const WordSet &set, const QWidget *menu)
{
    const qreal ratio = menu->devicePixelRatioF();
    QImage line = whiteImageAtTheResolutionOf(*menu, QSize(1, 1) * ratio,
                                              QImage::Format_ARGB32_Premultiplied);
    line.setDevicePixelRatio(ratio);
    QPainter painter(&line);
    for (const ExerciseWindow::Caption &caption : ExerciseWindow::captionsShownAtFirst(set)) {
        painter.setFont(caption.font);
        if (caption.laidOut) {
            LaidOutCaption().draw(painter, QRectF(0, 0, 4096, 256), Qt::AlignLeft, caption.text);
            continue;
        }
        const int baseline = QFontMetrics(caption.font, &line).ascent();
        for (int quarter = 0; quarter < 4; ++quarter)
            painter.drawText(QPointF(quarter / 4.0, baseline), caption.text);
    }
}

// Each set in a turn of its own, so that a click that comes meanwhile waits for one set at
// most. The menu carries the steps: they end with it.
void rasteriseFrom(int setNumber, QWidget *menu, std::function<void()> done)
{
    if (setNumber > SetCount) {
        if (done)
            done();
        return;
    }
    rasteriseLettersOf(wordSet(setNumber), menu);
    QTimer::singleShot(0, menu, [setNumber, menu, done = std::move(done)] {
        rasteriseFrom(setNumber + 1, menu, done);
    });
}

} // namespace

void rasteriseTheSetsLettersAfterTheFirstFrame(QWidget *menu, std::function<void()> done)
{
    afterTheFirstFrame(menu, [menu, done = std::move(done)] { rasteriseFrom(1, menu, done); });
}
