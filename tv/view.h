#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "tv/commands.h"
#include "tv/cp437.h"
#include "tv/drawbuf.h"
#include "tv/event.h"
#include "tv/geometry.h"
#include "tv/keys.h"

namespace tv {

class TGroup;

// State flags.
enum : uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,  // block cursor
    sfShadow = 0x0008,
    sfActive = 0x0010,
    sfSelected = 0x0020,
    sfFocused = 0x0040,
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfDefault = 0x0400,
    sfExposed = 0x0800,
};

// Option flags.
enum : uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,
    ofFirstClick = 0x0004,
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,
    ofPostProcess = 0x0020,
    ofBuffered = 0x0040,
    ofTileable = 0x0080,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = 0x0300,
    ofValidate = 0x0400,
};

// Grow modes: which edges follow the owner's lower right corner when it changes size.
enum : uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// Drag modes.
enum : uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

// A palette: byte i (0-based) is the owner's palette index of this view's colour i + 1.
using TPalette = std::string_view;

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Geometry, in the owner's coordinates.
    TRect GetBounds() const;
    TRect GetExtent() const;  // 0,0 - size
    void SetBounds(const TRect& bounds);
    virtual void ChangeBounds(const TRect& bounds);
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    void Locate(TRect bounds);  // limits, bounds and redraw of what was uncovered
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint global) const;
    bool ContainsMouse(const TEvent& event) const;
    // Lets the user move or resize the view with the mouse (event: the press) or keys.
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // Drawing. Write* clip to the part of the view the user can see (see CellCover).
    virtual void Draw();
    void DrawView();  // Draw() when the view and all its owners are visible
    bool Exposed() const;
    // WriteBuf: row r of the w x h block comes from buf[r * w ...]; WriteLine repeats buf's
    // first w cells on h rows. WriteChar and WriteStr take a colour index of this view.
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteChar(int x, int y, uint8_t ch, uint8_t color, int count);
    void WriteStr(int x, int y, TCpView str, uint8_t color);

    // How a cell of this view (view coordinates) shows on the screen.
    enum class TCover { Visible, Shadowed, Hidden };
    TCover CellCover(TPoint local) const;

    // Colours.
    virtual TPalette GetPalette() const;
    uint8_t MapColor(uint8_t color) const;        // this view's colour index -> attribute
    uint16_t GetColor(uint16_t colorPair) const;  // two indexes (low, high byte) -> two attributes

    // Cursor, in view coordinates.
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    void NormalCursor();
    void BlockCursor();

    // Events.
    virtual void HandleEvent(TEvent& event);
    void ClearEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    bool EventAvail();
    // Waits for the next event of one of the classes in mask (mouse tracking loops); true
    // when it is one of them.
    bool MouseEvent(TEvent& event, uint16_t mask);
    void KeyEvent(TEvent& event);

    // State.
    virtual void SetState(uint16_t aState, bool enable);
    bool GetState(uint16_t aState) const { return (state & aState) == aState; }
    void Show();
    void Hide();
    void Select();
    void MakeFirst();  // brings the view in front of its siblings
    bool Focus();
    TView* TopView();

    virtual bool Valid(uint16_t command);
    virtual uint16_t Execute();
    // Ends the modal loop of the innermost modal view with command.
    virtual void EndModal(uint16_t command);
    virtual uint16_t GetHelpCtx();

    // Dialog data.
    virtual size_t DataSize();
    virtual void GetData(void* record);
    virtual void SetData(const void* record);

    // The command set.
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void EnableCommands(std::initializer_list<uint16_t> commands);
    static void DisableCommands(std::initializer_list<uint16_t> commands);

    TGroup* owner = nullptr;
    TPoint origin;
    TPoint size;
    TPoint cursor;
    uint8_t growMode = 0;
    uint8_t dragMode = dmLimitLoY;
    uint16_t helpCtx = hcNoContext;
    uint16_t state = sfVisible;
    uint16_t options = 0;
    uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

    // The shadow of windows and buttons: its size and its attribute.
    static TPoint shadowSize;
    static uint8_t shadowAttr;
    // The attribute of a colour index a view's palette lacks.
    static constexpr uint8_t kErrorAttr = 0xCF;
    // Clusters and lists mark their selected item with characters (screens without colour).
    static bool showMarkers;
    // The view running modally (ExecView), nullptr outside.
    static TView* theTopView;

    // Resets the command set: every command enabled.
    static void ResetCommands();
    // True once after the command set changed (the program broadcasts cmCommandSetChanged).
    static bool TakeCommandSetChanged();

protected:
    friend class TGroup;

    static std::bitset<65536>& DisabledCommands();
    static bool commandSetChanged;
};

// Sends an event to a view and returns the view that cleared it (its infoPtr), or nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

}  // namespace tv
