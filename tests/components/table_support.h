/*
 * Provides the fixture for the table tests: a host widget, an empty page document registered with
 * FormMain, and helpers that build tables, add nested entries and select cells. Its main check,
 * expectSoundGrid(), recomputes from the band sizes where cells and lines must lie and compares
 * that with the live widgets. Tests build a table, change it and then run this check or compare
 * the short text made by spans(). Rows and columns count from 1 throughout.
 */
#pragma once
#include "components/UnitTable.h"
#include "mainwindow/main.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QString>
#include <QStringList>
#include <memory>

// A table on a host widget with an open page document, and checks of the grid model.
class TableTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(900, 700);
        page = std::make_unique<platform::XmlDocument>();
        // Both containers must be there from the start, because names are listed in one and
        // entries stored in the other.
        page->loadFromText(QStringLiteral("<page><nameList></nameList><componet></componet></page>"));
        FormMain->XMLDocumentPage = page.get();
        FormMain->selectedNames.clear();
    }
    void TearDown() override
    {
        // The host and the widgets on it go while FormMain still has a page. The page pointer is
        // cleared next, before the fixture frees the document itself.
        host.reset();
        FormMain->XMLDocumentPage = nullptr;
        FormMain->selectedNames.clear();
        FormMain->selectedTops.clear();
        FormMain->selectedLefts.clear();
        ProgramFolderTest::TearDown();
    }

    // The name and the bounds are set before buildGrid(), since the tests count on cells named
    // after jTable1 and on bands that divide exactly this size. The table is placed on the host,
    // so tests need not delete it.
    TJTable* makeTable(int rows, int cols, int width, int height)
    {
        auto* t = new TJTable(FormMain, host.get());
        t->setName(QStringLiteral("jTable1"));
        t->setBounds(10, 10, width, height);
        t->buildGrid(rows, cols);
        return t;
    }

    // A component entry nested in `parent`, listed in nameList.
    void addEntry(const QString& name, const QString& parent, const QString& type = QStringLiteral("TJButton"))
    {
        platform::XmlNode root = page->documentElement();
        root.child(QStringLiteral("nameList")).addChild(QStringLiteral("name")).setText(name);
        platform::XmlNode e = root.child(QStringLiteral("componet")).addChild(name);
        // child() supplies an element that does not exist yet, as on this new entry. Keep the
        // spelling of the names: parentOf() reads the same ones back.
        e.child(QStringLiteral("pareant")).setText(parent);
        e.child(QStringLiteral("type")).setText(type);
    }
    QString parentOf(const QString& name)
    {
        // Uses findChild(), which reports a missing entry as null, so that a removed component
        // shows up as "<gone>" and is not created by looking for it.
        platform::XmlNode e = page->documentElement().child(QStringLiteral("componet")).findChild(name);
        return e.isNull() ? QStringLiteral("<gone>") : e.findChild(QStringLiteral("pareant")).text();
    }

    // "r,c rsxcs" of every cell in row order.
    static QString spans(const TJTable* t)
    {
        QStringList out;
        for (TJCell* c : t->cells())
            out << QStringLiteral("%1,%2 %3x%4").arg(c->Row).arg(c->Col).arg(c->Rowspan).arg(c->Colspan);
        return out.join(QStringLiteral(" | "));
    }

    // The grid model: every slot covered once, names and numbers agree, cells lie on
    // the row and column bands, the lines are exactly the required ones at their place,
    // and the bars frame the table.
    static void expectSoundGrid(const TJTable* t)
    {
        const int R = t->RowCount, C = t->ColCount, lt = t->lineThickness, bw = t->borderWidth;
        QList<int> cover(R * C, 0);
        for (TJCell* cell : t->cells()) {
            EXPECT_EQ(cell->Name(), t->cellName(cell->Row, cell->Col));
            // These stop the check before the loop below could count outside the list. They leave
            // only this function; the calling test goes on.
            ASSERT_LE(cell->endRow(), R);
            ASSERT_LE(cell->endCol(), C);
            for (int r = cell->Row; r <= cell->endRow(); ++r)
                for (int c = cell->Col; c <= cell->endCol(); ++c)
                    ++cover[(r - 1) * C + c - 1];
            EXPECT_NE(cell->editor, nullptr) << cell->Name().toStdString();
        }
        for (int i = 0; i < cover.size(); ++i)
            EXPECT_EQ(cover[i], 1) << "slot " << i / C + 1 << "," << i % C + 1;
        const TJTable::Bands b = t->measure();
        QList<int> tops{bw}, lefts{bw};
        for (int h : b.rowH)
            tops << tops.last() + h + lt;
        for (int w : b.colW)
            lefts << lefts.last() + w + lt;
        for (TJCell* cell : t->cells()) {
            // A cell ends one line before the start of the band after it. Over rows 1-2 of the
            // example its height is 62 - 2 - 2 = 58: two rows and the line between them.
            EXPECT_EQ(cell->geometry(), QRect(lefts[cell->Col - 1], tops[cell->Row - 1],
                                              lefts[cell->endCol()] - lt - lefts[cell->Col - 1],
                                              tops[cell->endRow()] - lt - tops[cell->Row - 1]))
                << cell->Name().toStdString();
        }
        // The last entry counts a line below the last row, where the border stands instead.
        // Without rows there is no such line to take off.
        if (R > 0) {
            EXPECT_EQ(tops.last() - lt + bw, t->Height());
        }
        int lines = 0;
        for (int r = 1; r <= R; ++r)
            for (int c = 1; c <= C; ++c) {
                TJCell* cover1 = t->cellCovering(r, c);
                // A line is needed where the covering cell ends, except at the table's outer edge,
                // where the bars are. Inside a merged cell there must be none.
                const bool wantH = r < R && cover1->endRow() == r, wantV = c < C && cover1->endCol() == c;
                TLine* h = t->getDownLine(r, c);
                TLine* v = t->getRightLine(r, c);
                EXPECT_EQ(h != nullptr, wantH) << "down line " << r << "," << c;
                EXPECT_EQ(v != nullptr, wantV) << "right line " << r << "," << c;
                if (h) {
                    ++lines;
                    // Each piece runs on over the crossing to its right, except in the last
                    // column. Lines in the other direction do the same downwards.
                    EXPECT_EQ(h->geometry(), QRect(lefts[c - 1], tops[r] - lt, b.colW[c - 1] + (c < C ? lt : 0), lt));
                    EXPECT_EQ(h->Row, r);
                    EXPECT_EQ(h->Col, c);
                }
                if (v) {
                    ++lines;
                    EXPECT_EQ(v->geometry(), QRect(lefts[c] - lt, tops[r - 1], lt, b.rowH[r - 1] + (r < R ? lt : 0)));
                }
            }
        // Counting the line children of the table finds leftovers that no longer answer to any row
        // and column.
        int liveLines = 0;
        for (QObject* o : t->children())
            liveLines += qobject_cast<TLine*>(o) ? 1 : 0;
        EXPECT_EQ(liveLines, lines) << "stray lines";
        EXPECT_EQ(t->boderBottom->geometry(), QRect(0, t->Height() - bw, t->Width(), bw));
        EXPECT_EQ(t->boderRight->geometry(), QRect(t->Width() - bw, 0, bw, t->Height()));
    }

    // Replaces the selection. Each pair must be the starting slot of a cell, because the result of
    // getCell() is used unchecked.
    static void select(TJTable* t, std::initializer_list<std::pair<int, int>> which)
    {
        t->clearCellSelection();
        for (auto [r, c] : which)
            t->getCell(r, c)->setSelected(true);
    }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<platform::XmlDocument> page;
};
