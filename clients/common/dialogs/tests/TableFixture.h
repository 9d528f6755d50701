#pragma once

#include "clients/common/dialogs/Animator.h"
#include "platform/core/ManualClock.h"
#include "platform/ui/RecordingSoundPlayer.h"
#include "platform/ui/Window.h"
#include "protocol/TableInfo.h"
#include "skin/SkinResources.h"

#include <QColor>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

// Colours of the fixture skin's pictures: every picture is one solid colour,
// so a pixel of a drawn table tells which picture lies on top there.
namespace FixtureColor {
QColor Card(int code); // -1: the card back
// The card whose colour the pixel has; -1 for the back, -2 for none.
int CardAt(QRgb pixel);
QColor Chip(int index);
inline const QColor Background{0, 90, 40};
inline const QColor Button{250, 220, 0};
inline const QColor Active{120, 120, 120};
inline const QColor Folded{60, 60, 60};
inline const QColor OwnActive{140, 140, 170};
inline const QColor TurnMark{0, 250, 250};
inline const QColor BarBackground{10, 10, 10};
inline const QColor Bar{230, 0, 0};
inline const QColor Congratulation{255, 180, 0};
inline const QColor Amount{255, 255, 255};
} // namespace FixtureColor

// A skin folder with solid-colour pictures and the table's sounds, and the
// table graphics it fills for 2 to 10 seats laid out round an 800 x 560
// table.
class CFixtureSkin {
public:
    CFixtureSkin();
    void Fill(CTableGraphics& graphics) const;
    CSkinResources& Skin() { return m_skin; }
    Platform::CRecordingSoundPlayer& Player() { return *m_player; }
    std::string Path() const { return m_folder.path().toStdString() + "/"; }
    // The sound file of that skin sound type, as the player is asked for it.
    std::string Sound(const std::string& name) const { return Path() + "snd/" + name + ".wav"; }

    static constexpr int Width = 800;
    static constexpr int Height = 560;
    static constexpr int CardWidth = 20;
    static constexpr int CardHeight = 28;
    static constexpr int ChipWidth = 12;
    static constexpr int ChipHeight = 8;

private:
    void WritePng(const std::string& name, int width, int height, QColor color) const;
    void WriteStrip(const std::string& name, int columns, int rows, int width, int height,
                    QColor (*color)(int column, int row)) const;
    std::string File(const std::string& name) const { return Path() + name; }

    QTemporaryDir m_folder;
    CSkinResources m_skin;
    Platform::CRecordingSoundPlayer* m_player = nullptr;
};

Poker::CTableInfo FixtureTable(int seats, int gameLetter = 'H', int moneyLetter = 'R');

// A table window for the tests: a real widget that holds the animator, the
// fixture's table graphics and the drawing, and records every hook the
// animator calls.
class CTestTable : public Platform::CWindow, public CAnimatorT<CTestTable> {
public:
    CTestTable(CFixtureSkin& skin, const Poker::CTableInfo& table, int gameLetter = 'H');
    // Over table graphics read elsewhere (a real skin); the fixture skin
    // still plays the sounds.
    CTestTable(CFixtureSkin& skin, const Poker::CTableInfo& table, int gameLetter,
               std::unique_ptr<CTableGraphics> graphics);
    ~CTestTable() override;

    CTableGraphics& TableGraphics() { return *m_graphics; }
    CTableDrawing& TableDrawing() { return *m_drawing; }
    CSkinResources& Skin() { return m_skin.Skin(); }
    void RedrawTable();
    void InvalidateRect(const QRect& rect);
    void OnHandEnded(const Poker::CClientGameState&) { m_calls.push_back("OnHandEnded"); }
    void OnHandStarted(const Poker::CClientGameState&) { m_calls.push_back("OnHandStarted"); }
    void ReclaimHeldSeat(const Poker::CClientGameState&) {}
    void UpdatePreselectionBoxes() {}
    void UpdateSeatAvatars(const Poker::CClientGameState*, const Poker::CClientGameState&) {}
    void OnShownStateChanged() { m_calls.push_back("OnShownStateChanged"); }
    void RefreshTurn() { m_calls.push_back("RefreshTurn"); }
    void UpdateSeatTexts() { m_calls.push_back("UpdateSeatTexts"); }
    void SetSeatActionText(int seat, unsigned action);

    // What the animator asked for.
    std::vector<std::string> m_calls;
    std::vector<QRect> m_invalidated;
    int m_fullRedraws = 0;
    bool m_animation = true;
    bool m_sound = true;

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CFixtureSkin& m_skin;
    std::unique_ptr<CTableGraphics> m_graphics;
    std::unique_ptr<CTableDrawing> m_drawing;
};

// The window as its paint draws it: the frame with the sprites over it.
QImage PaintedTable(CTestTable& table);
