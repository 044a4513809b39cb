// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"
#include "syntheticbold.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the paints that reach a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// Where the ink of a bold font's sample, read after the first frame, says otherwise than the
// engine's rule that drew it, the buttons in that font are told, and each draws itself again.
TEST(SyntheticBold, aButtonToldThatItsBoldComesOutOtherwiseDrawsItselfAgain)
{
    QWidget window;
    window.resize(200, 80);
    auto *button = new PushButton(QStringLiteral("Жук"), &window);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setGeometry(10, 10, 120, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const PaintCount count(button);
    ASSERT_TRUE(QTest::qWaitFor([button] { return !button->visibleRegion().isEmpty(); }));
    QCoreApplication::processEvents();
    const int before = count.paints;
    QEvent foundOtherwise(boldnessFoundOtherwise());
    EXPECT_TRUE(QApplication::sendEvent(button, &foundOtherwise));
    EXPECT_TRUE(QTest::qWaitFor([&count, before] { return count.paints > before; }));
}
