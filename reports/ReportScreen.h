#pragma once
// A report on a full-window screen: a centred title above a white frame in which the report items
// are laid out line by line, a scroll bar against the frame's right edge (one step per item), and the
// "Menu" and "Return from Report" buttons. Printing draws the same items into the page's frame and
// lets them break the output into pages. The items are built from the record when a draw finds that
// what they are built from has changed since they were built.
#include "framework/Screen.h"
#include "reports/ReportItem.h"

#include <QByteArray>

#include <memory>
#include <vector>

class CReportScreen : public CScreen {
public:
    explicit CReportScreen(CScreenHost* view);
    ~CReportScreen() override;

    void Draw(CDC& dc) override;
    void Activate(bool show) override;
    void OnVScroll(int code, int position, QScrollBar* scrollBar) override;
    // Over the frame the wheel scrolls the report, as its scroll bar does.
    void OnMouseWheel(int rows, int x, int y) override;

    // Deletes every item, the last first.
    virtual void ClearItems();
    virtual QString GetTitle() const;
    virtual void DrawTitle(CDC& dc);
    virtual void DrawFrame(CDC& dc);
    virtual void DrawItems(CDC& dc);
    // The header: the program line (14 pt), "Computer ID = <id>" and a blank line.
    virtual void BuildItems();
    // Every value of the record the items are built from, as bytes: equal bytes build equal items.
    virtual QByteArray ItemSource() const;
    virtual int CountItems() const;
    QString AccessibleTitle() const override { return GetTitle(); }
    // The report, its items rebuilt from the record as for a drawing, one line each.
    std::vector<AccessiblePane> AccessiblePanes() const override;

    const std::vector<std::unique_ptr<CReportItem>>& items() const { return m_items; }
    const CRect& frame() const { return m_frame; }
    int titleBottom() const { return m_titleBottom; }
    int scrollPos() const { return m_scrollPos; }
    QPushButton* menuButton() const { return m_menuButton; }
    QPushButton* returnButton() const { return m_returnButton; }

protected:
    // Appends an item and returns it.
    template <typename Item, typename... Args> Item& Append(Args&&... args)
    {
        auto item = std::make_unique<Item>(std::forward<Args>(args)...);
        Item& added = *item;
        m_items.push_back(std::move(item));
        return added;
    }

private:
    void PlaceControls();
    // Builds the items when ItemSource differs from what they were last built from here.
    void UpdateItems();
    // The bottom of the title in the title font: the top of the frame on the screen.
    int TitleBottom(CDC& dc) const;
    // The frame on the screen below a title ending at titleBottom, its right edge against the bar.
    CRect ScreenFrame(int titleBottom) const;

    QPushButton* m_menuButton;
    QPushButton* m_returnButton;
    std::vector<std::unique_ptr<CReportItem>> m_items;
    QByteArray m_itemsBuiltFrom; // ItemSource when the items were last built by a draw
    bool m_itemsBuilt = false;
    CRect m_frame;
    int m_titleBottom = 0;
    int m_scrollPos = 0;
};
