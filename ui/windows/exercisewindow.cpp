// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercisewindow.h"

#include "announcer.h"
#include "arrowgrid.h"
#include "clickablelabel.h"
#include "controlnames.h"
#include "designedfont.h"
#include "evaluateresult.h"
#include "exerciselayout.h"
#include "noticelabel.h"
#include "programtitle.h"
#include "pushbutton.h"
#include "spokenforms.h"
#include "windowtoolkit.h"
#include "wordplayer.h"
#include "wordsets.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

namespace Geometry = ExerciseGeometry;

constexpr std::string_view wordInstruction = "Щелкни на слове, чтобы выделить его.";
constexpr std::string_view translationInstruction = "Щелкни на переводе выделенного слова.";
constexpr std::string_view resultCaption = "Щелкни, чтобы узнать результат";
constexpr std::string_view returnCaption = "Возврат в начало";

// Heard, never shown: what a translation did.
constexpr std::string_view wrongHeard = "Неверно";
constexpr std::string_view rightHeard = "Верно: ";
constexpr std::string_view rightBetween = " — ";

constexpr FontSpec tileFont = {"Times New Roman", 14.25, false, false};
constexpr FontSpec translationFont = {"Times New Roman", 12, true, false};
constexpr FontSpec resultPanelFont = {"Times New Roman", 20.25, true, true};

// The result and return buttons, Command16 and Command17, after the fifteen translations.
constexpr int resultButtonNumber = 16;
constexpr int returnButtonNumber = 17;

constexpr BgrColour white = 0x00FFFFFF;
constexpr BgrColour lightGreen = 0x00C0FFC0;

QRect boxRect(const ExerciseLayout::Box &box)
{
    return {box.left, box.top, box.width, box.height};
}

// Labels are transparent unless told to fill their background.
template<typename Label>
Label *makeLabel(QWidget *window, const QString &name, Qt::Alignment alignment)
{
    auto *label = new Label(window);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setAutoFillBackground(true);
    return label;
}

PushButton *makeButton(QWidget *window, const std::string &name, std::string_view caption)
{
    auto *button = new PushButton(fromUtf8(caption), window);
    button->setObjectName(QString::fromStdString(name));
    return button;
}

} // namespace

ExerciseWindow::ExerciseWindow(const WordSet &set, const ExerciseLayout &layout, WordPlayer &player,
                               const QScreen *screen)
    : FittedWindow(boxRect(layout.clientArea), Place::Designed)
    , m_player(player)
    , m_set(set)
{
    setObjectName(fromUtf8(set.window));
    setWindowTitle(fromUtf8(programTitle));
    // Said as the window becomes active: which set it is, and what to do first.
    setAccessibleDescription(fromUtf8(set.menuEntry) + QStringLiteral(". ")
                             + fromUtf8(wordInstruction));

    // Later children lie above earlier ones: the instructions at the bottom, then the result
    // panel and the tiles, the buttons on top.
    addInstructions(layout);
    addResultPanel(layout);
    addTiles(layout);
    const Buttons buttons = addButtons(layout);
    orderFocus(layout, buttons);
    // The arrow keys walk the words above the result button and the translations above the
    // return button.
    std::vector<QWidget *> words(m_tiles.begin(), m_tiles.end());
    words.push_back(buttons[resultButtonNumber - 1]);
    std::vector<QWidget *> translations(m_translations.begin(), m_translations.end());
    translations.push_back(buttons[returnButtonNumber - 1]);
    new ArrowGrid(std::move(words), std::move(translations), this);
    m_announcer = new Announcer(this);
    placeOn(screen);
}

std::vector<ExerciseWindow::Caption> ExerciseWindow::captionsShownAtFirst(const WordSet &set)
{
    // The instructions are wrapped labels and the result and return buttons the style's own.
    const QFont windowFont;
    std::vector<Caption> captions;
    for (const std::string_view text :
         {wordInstruction, translationInstruction, resultCaption, returnCaption})
        captions.push_back({fromUtf8(text), windowFont, false});
    // The tiles are box labels and the translations flat-faced buttons.
    const QFont tiles = designedFont(tileFont);
    const QFont translations = designedFont(translationFont);
    for (const WordPair &pair : set.pairs) {
        captions.push_back({fromUtf8(pair.english), tiles, true});
        captions.push_back({fromUtf8(pair.translation), translations, true});
    }
    return captions;
}

void ExerciseWindow::addInstructions(const ExerciseLayout &layout)
{
    const std::pair<const ExerciseLayout::Box &, std::string_view> instructions[] = {
        {layout.label1, wordInstruction},
        {layout.label2, translationInstruction},
    };
    int number = 1;
    for (const auto &[box, text] : instructions) {
        QLabel *instruction = makeLabel<QLabel>(this, QStringLiteral("Label%1").arg(number++),
                                                Qt::AlignLeft | Qt::AlignTop);
        addControl(instruction, boxRect(box));
        instruction->setWordWrap(true);
        instruction->setText(fromUtf8(text));
    }
}

void ExerciseWindow::addResultPanel(const ExerciseLayout &layout)
{
    m_resultPanel =
        makeLabel<NoticeLabel>(this, QStringLiteral("Label18"), Qt::AlignHCenter | Qt::AlignTop);
    addControl(m_resultPanel,
               {layout.resultLeft, layout.resultTop, Geometry::resultPanelWidth,
                Geometry::resultPanelHeight},
               designedFont(resultPanelFont));
    m_resultPanel->setWordWrap(true);
    WindowToolkit::setLabelBackground(m_resultPanel, lightGreen);
    m_resultPanel->hide();
}

void ExerciseWindow::addTiles(const ExerciseLayout &layout)
{
    const QFont font = designedFont(tileFont);
    for (const WordPair &pair : m_set.pairs) {
        ClickableLabel *tile = makeLabel<ClickableLabel>(
            this, QString::fromStdString(tileName(pair.number)), Qt::AlignHCenter | Qt::AlignTop);
        addControl(tile,
                   {layout.tileColumn, pair.tileRow, Geometry::tileWidth, Geometry::tileHeight},
                   font);
        tile->setText(fromUtf8(pair.english));
        WindowToolkit::setLabelBackground(tile, white);
        connect(tile, &ClickableLabel::clicked, this, [this, k = pair.number] { tileClicked(k); });
        m_tiles[pairIndex(pair.number)] = tile;
    }
}

ExerciseWindow::Buttons ExerciseWindow::addButtons(const ExerciseLayout &layout)
{
    Buttons buttons {};
    const int buttonColumn = layout.tileColumn + Geometry::buttonColumnOffset;
    const QFont font = designedFont(translationFont);
    for (const WordPair &pair : m_set.pairs) {
        PushButton *button = makeButton(this, buttonName(pair.number), pair.translation);
        addControl(button,
                   {buttonColumn, pair.buttonRow, Geometry::buttonWidth, Geometry::buttonHeight},
                   font);
        button->setFaceColour(toQColor(white));
        button->setAccessibleName(QString::fromStdString(spokenForm(pair.translation)));
        // Said with the instruction above its column, a translation that the focus moves to
        // after a match is one to choose, not the answer to the word just matched.
        button->setAccessibleDescription(fromUtf8(translationInstruction));
        connect(button, &PushButton::clicked, this,
                [this, k = pair.number] { translationClicked(k); });
        m_translations[pairIndex(pair.number)] = button;
        buttons[pairIndex(pair.number)] = button;
    }
    PushButton *result = makeButton(this, commandName(resultButtonNumber), resultCaption);
    addControl(result,
               {layout.tileColumn, layout.bottomRow, Geometry::resultButtonWidth,
                Geometry::bottomButtonHeight});
    PushButton *back = makeButton(this, commandName(returnButtonNumber), returnCaption);
    addControl(back,
               {layout.tileColumn + Geometry::returnButtonOffset, layout.bottomRow,
                Geometry::returnButtonWidth, Geometry::bottomButtonHeight});
    connect(result, &PushButton::clicked, this, &ExerciseWindow::resultClicked);
    connect(back, &PushButton::clicked, this, &ExerciseWindow::returnChosen);
    buttons[resultButtonNumber - 1] = result;
    buttons[returnButtonNumber - 1] = back;
    return buttons;
}

void ExerciseWindow::orderFocus(const ExerciseLayout &layout, const Buttons &buttons)
{
    const std::array<int, 17> order = focusSequence(layout.focusOrder);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(buttons[order[i - 1] - 1], buttons[order[i] - 1]);
    // The tab order alone does not say where the focus starts.
    buttons[order[0] - 1]->setFocus();
}

void ExerciseWindow::tileClicked(int pairNumber)
{
    m_state.HighlightWord(pairNumber);
    ClickableLabel *tile = m_tiles[pairIndex(pairNumber)];
    WindowToolkit::setLabelBackground(tile, vbGreen);
    const bool picked = m_state.pair(pairNumber).Highlighted;
    const std::chrono::milliseconds sounding = m_player.play(m_set.pair(pairNumber).english);
    // A screen reader says the pick once the word has sounded, rather than over it.
    if (sounding.count() == 0)
        tile->setPicked(picked);
    else
        QTimer::singleShot(sounding, tile, [tile, picked] { tile->setPicked(picked); });
}

void ExerciseWindow::translationClicked(int pairNumber)
{
    if (!m_state.ChooseTranslation(pairNumber)) {
        m_announcer->announce(fromUtf8(wrongHeard));
        return;
    }
    WindowToolkit::setLabelVisible(m_tiles[pairIndex(pairNumber)], false);
    WindowToolkit::setButtonVisible(m_translations[pairIndex(pairNumber)], false);
    const WordPair &pair = m_set.pair(pairNumber);
    m_announcer->announce(fromUtf8(rightHeard) + fromUtf8(pair.english) + fromUtf8(rightBetween)
                          + QString::fromStdString(spokenForm(pair.translation)));
}

void ExerciseWindow::resultClicked()
{
    const std::optional<std::string> text = EvaluateResult(m_state);
    if (!text)
        return;
    // The panel says the result as it appears; once it shows, the announcer says it again.
    const bool shown = WindowToolkit::labelVisible(m_resultPanel);
    m_resultPanel->setAccessibleName(QString::fromStdString(spokenForm(*text)));
    WindowToolkit::setLabelVisible(m_resultPanel, true);
    WindowToolkit::setLabelCaption(m_resultPanel, *text);
    if (shown)
        m_announcer->announce(m_resultPanel->accessibleName());
}

void ExerciseWindow::changeEvent(QEvent *event)
{
    FittedWindow::changeEvent(event);
    // Said once the focus has moved in, so that the control it is on is said first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        sayAsMessage(this, accessibleDescription());
}

// The close box leaves the set as the return button does, so that the menu comes back.
void ExerciseWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit returnChosen();
}
