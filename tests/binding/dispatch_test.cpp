/*
 * Checks the command tables and the dispatcher that turns a "writeXml..." name into a write. The
 * table tests need no page and compare sizes, order and acceptance by kind. The page tests put
 * values into the shared sheet, send commands, and compare the whole document text or single
 * elements, together with the numbered errors in the log. Failures are provoked through the write
 * probe or through bad stored text, to show that a failed write changes nothing and a failed read
 * doesn't stop the reads after it.
 */
#include "binding_fixture.h"
#include <QSet>

// Uses plain TEST, since the tables can be checked without a page or a property sheet.
TEST(BindingTables, CommandsAreSortedUniqueAndEveryKindHasItsSet)
{
    const auto rows = binding::commands();
    ASSERT_EQ(rows.size(), 182u);
    // Strict less-than between neighbours proves order and uniqueness at once: two equal suffixes
    // side by side would fail just as a swapped pair does.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(QLatin1String(rows[i - 1].suffix), QLatin1String(rows[i].suffix)) << rows[i].suffix;
    EXPECT_TRUE(binding::unknownCommandSets().isEmpty());
    // The round-trip test in elements_test.cpp walks these same pairs and expects the same total,
    // so a change to the acceptance table has to be made in both places.
    EXPECT_EQ(binding::acceptedPairCount(), 1732);
    QSet<QString> used;
    for (const kinds::KindInfo& kind : kinds::all()) {
        const QStringList& accepted = binding::acceptedCommands(QString::fromLatin1(kind.className));
        EXPECT_FALSE(accepted.isEmpty()) << kind.className;
        for (const QString& s : accepted) {
            EXPECT_NE(binding::command(s), nullptr) << kind.className << " " << s.toStdString();
            // Collects the suffixes over all kinds. Each one also resolves to a command, so a set
            // as large as the table means no command is left without a kind.
            used << s;
        }
    }
    EXPECT_EQ(used.size(), 182); // every command is taken by some kind
}

TEST(BindingTables, AcceptanceAnchors)
{
    using binding::accepts;
    EXPECT_EQ(binding::acceptedCommands(QStringLiteral("TJScript")),
              (QStringList{QStringLiteral("XY"), QStringLiteral("Script"), QStringLiteral("HtmlId")}));
    // Comparing two booleans tests both directions: Size must be accepted by every kind except
    // TJScript and refused by that one, and ColNum and Bright2 must belong to exactly one kind
    // each.
    for (const kinds::KindInfo& kind : kinds::all()) {
        const QString cls = QString::fromLatin1(kind.className);
        EXPECT_TRUE(accepts(cls, QStringLiteral("XY")) && accepts(cls, QStringLiteral("HtmlId"))) << kind.className;
        EXPECT_EQ(accepts(cls, QStringLiteral("Size")), cls != QLatin1String("TJScript")) << kind.className;
        EXPECT_EQ(accepts(cls, QStringLiteral("ColNum")), cls == QLatin1String("TJNavigation"));
        EXPECT_EQ(accepts(cls, QStringLiteral("Bright2")), cls == QLatin1String("TJPageComponents"));
    }
    // The dispatcher test below relies on this difference between the two framesets when it sends
    // PanelLink5 to each.
    EXPECT_FALSE(accepts(QStringLiteral("TJFramesetOther1"), QStringLiteral("PanelLink5")));
    EXPECT_TRUE(accepts(QStringLiteral("TJFramesetOther2"), QStringLiteral("PanelLink5")));
    EXPECT_TRUE(accepts(QStringLiteral("TJUpDownEdit"), QStringLiteral("LabelsWidth")));
    // These names must stay out of the table; the dispatcher test sends writeXmlAlignH as an
    // unknown command.
    for (const char* none : {"AlignH", "AlignV", "Fit", "PositionV"})
        EXPECT_EQ(binding::command(QString::fromLatin1(none)), nullptr) << none;
    // ColNumber is read before List, whose columns it decides.
    const QStringList& textLi = binding::readerSuffixes(QStringLiteral("TJTextLi"));
    EXPECT_LT(textLi.indexOf(QStringLiteral("ColNumber")), textLi.indexOf(QStringLiteral("List")));
    EXPECT_TRUE(binding::readerSuffixes(QStringLiteral("TJHtml")).contains(QStringLiteral("Style")));
    EXPECT_TRUE(binding::readerSuffixes(QStringLiteral("TJPanel")).contains(QStringLiteral("ButtonColor")));
    EXPECT_TRUE(binding::readerSuffixes(QStringLiteral("TJStatusbar")).contains(QStringLiteral("ToolbarType")));
}

TEST_F(BindingTest, EverySheetControlACommandUsesExists)
{
    for (const binding::Command& c : binding::commands()) {
        // controls is a comma-separated list and may be empty, hence SkipEmptyParts. A missing
        // control would otherwise show up only when its command runs.
        for (const QString& n : QString::fromLatin1(c.controls).split(QLatin1Char(','), Qt::SkipEmptyParts))
            EXPECT_NE(FormProperty->control(n), nullptr) << c.suffix << " " << n.toStdString();
        // partner is an optional second control; an empty C string means there is none, so the
        // pointer itself must not be null.
        if (*c.partner) {
            EXPECT_NE(FormProperty->control(QString::fromLatin1(c.partner)), nullptr) << c.suffix << " " << c.partner;
        }
    }
}

TEST_F(BindingTest, DispatcherWritesOnlyAcceptedExactCommandsOfThePrimary)
{
    add(QStringLiteral("TJComboBox"), QStringLiteral("c1"));
    add(QStringLiteral("TJTabControl"), QStringLiteral("t1"));
    add(QStringLiteral("TJFramesetOther1"), QStringLiteral("f1"));
    add(QStringLiteral("TJFramesetOther2"), QStringLiteral("f2"));
    edit(QStringLiteral("EditHeight"))->setText(QStringLiteral("77"));
    // Comparing the full text catches a stray write to any element or component, not just to
    // height.
    const QString before = doc->toText();

    // With nothing selected, a valid command is a quiet no-op: no change to the page and no log
    // entry.
    FormMain->selectedNames.clear();
    write(QStringLiteral("Size"));
    EXPECT_EQ(doc->toText(), before);
    EXPECT_TRUE(logText().isEmpty());

    // The first selected name is the primary, so c1 should receive the value and t1 should not.
    FormMain->selectedNames = QStringList{QStringLiteral("c1"), QStringLiteral("t1")};
    // Matching is exact. Wrong case, a trailing space, a changed prefix, a suffix outside the
    // table and a bare suffix must all be ignored.
    for (const char* notACommand : {"writeXmlsize", "writeXmlSize ", "WriteXmlSize", "writeXmlAlignH", "Size"})
        FormMainFuFu->writeXml(QLatin1String(notACommand));
    EXPECT_EQ(doc->toText(), before);
    FormMainFuFu->writeXml(QStringLiteral("writeXmlSize"));
    EXPECT_EQ(get(QStringLiteral("c1"), QStringLiteral("height")), QStringLiteral("77"));
    EXPECT_NE(get(QStringLiteral("t1"), QStringLiteral("height")), QStringLiteral("77"));

    // Tabs and List share the element `list`; each kind takes only its own command.
    FormProperty->ListBoxTabs->clear();
    TFormFunction::addListRow(FormProperty->ListBoxTabs, QStringLiteral("tab"));
    // "kept" is a marker: if the Tabs writer ran for this kind, it would replace the text.
    entry(QStringLiteral("c1")).child(QStringLiteral("list")).setText(QStringLiteral("kept"));
    write(QStringLiteral("Tabs"));
    EXPECT_EQ(get(QStringLiteral("c1"), QStringLiteral("list")), QStringLiteral("kept"));
    FormMain->selectedNames = QStringList{QStringLiteral("t1")};
    entry(QStringLiteral("t1")).child(QStringLiteral("list")).setText(QStringLiteral("kept"));
    write(QStringLiteral("List"));
    EXPECT_EQ(get(QStringLiteral("t1"), QStringLiteral("list")), QStringLiteral("kept"));
    // The accepted command does run: the single row in ListBoxTabs becomes a single child of the
    // element.
    write(QStringLiteral("Tabs"));
    EXPECT_EQ(entry(QStringLiteral("t1")).child(QStringLiteral("list")).childCount(), 1);

    // f1 refuses PanelLink5 and must not even gain an empty element, while f2 stores the 9 from
    // the same control.
    edit(QStringLiteral("EditPanelId5"))->setText(QStringLiteral("9"));
    FormMain->selectedNames = QStringList{QStringLiteral("f1")};
    write(QStringLiteral("PanelLink5"));
    EXPECT_FALSE(entry(QStringLiteral("f1")).hasChild(QStringLiteral("PanelLink5")));
    FormMain->selectedNames = QStringList{QStringLiteral("f2")};
    write(QStringLiteral("PanelLink5"));
    EXPECT_EQ(get(QStringLiteral("f2"), QStringLiteral("PanelLink5")), QStringLiteral("9"));
    // Refused commands are an ordinary outcome and leave the log empty.
    EXPECT_TRUE(logText().isEmpty());

    // A selected name without a component behind it is different from an empty selection: it
    // counts as a failure and is logged.
    FormMain->selectedNames = QStringList{QStringLiteral("ghost")};
    write(QStringLiteral("Size"));
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 242")));
}

// Without the restore, a writer failing half-way would leave half a value in the page.
TEST_F(BindingTest, WriterFailingPartWayLeavesTheDocumentByteIdentical)
{
    add(QStringLiteral("TJFramesetOther9"), QStringLiteral("f9"));
    add(QStringLiteral("TJMenuV"), QStringLiteral("m1"));
    FormMain->selectedNames = QStringList{QStringLiteral("f9")};
    // These values differ from the stored ones, so a half-finished Size write would show in the
    // document text.
    for (const char* e : {"EditHeight", "EditWidth", "EditHeight1", "EditHeight3", "EditHeight6", "EditWidth1", "EditWidth4"})
        edit(QLatin1String(e))->setText(QStringLiteral("123"));
    QTreeWidget* tree = FormProperty->TreeViewMenu;
    tree->clear();
    auto* a = new QTreeWidgetItem(tree, QStringList{QStringLiteral("A")});
    a->setData(0, Qt::UserRole, 1);
    auto* b = new QTreeWidgetItem(a, QStringList{QStringLiteral("B")});
    b->setData(0, Qt::UserRole, 2);
    const QString before = doc->toText();

    // Static, so that the lambda below can use it without a capture.
    static int left = 0;
    // Throws on the call that brings the count to zero: with left = 3 the first two calls pass and
    // the third throws. Afterwards the count is negative and further calls pass, so the handling
    // of the failure isn't hit a second time.
    binding::writeProbe = [] {
        if (--left == 0)
            throw platform::EXmlError(QStringLiteral("injected"));
    };
    // after is the probe call that throws; logged is the error number expected for that writer.
    struct Case {
        const char* name;
        const char* command;
        int after;
        const char* logged;
    };
    // Each row expects a different number. The log is read as a whole after every case, so a
    // repeated number could be satisfied by an earlier row.
    const Case cases[] = {
        {"f9", "writeXmlSize", 3, "error: 244"},
        {"f9", "writeXmlXY", 2, "error: 243"},
        {"m1", "writeXmlMenu", 4, "error: 247"},
        {"m1", "writeXmlHint", 1, "error: 242"},
    };
    for (const Case& c : cases) {
        left = c.after;
        FormMain->selectedNames = QStringList{QLatin1String(c.name)};
        FormMainFuFu->writeXml(QLatin1String(c.command));
        EXPECT_EQ(doc->toText(), before) << c.command;
        EXPECT_TRUE(logText().contains(QLatin1String(c.logged))) << c.command;
    }
    left = 1;
    // This call skips the writeXml dispatcher, so it shows that the writer restores the document
    // on its own too.
    FormMainFuFu->writeXmlSize(QStringLiteral("f9")); // the table cell editor's direct call
    EXPECT_EQ(doc->toText(), before);
    // With the probe off, the same menu command succeeds and stores A and B, which shows the
    // failures came from the probe and not from the sample tree. m1 is still selected from the
    // last case.
    binding::writeProbe = nullptr;
    FormMainFuFu->writeXml(QStringLiteral("writeXmlMenu"));
    EXPECT_EQ(entry(QStringLiteral("m1")).child(QStringLiteral("tree")).child(QStringLiteral("treeview")).childCount(), 2);
}

TEST_F(BindingTest, FailingReaderIsLoggedClearedAndLaterReadersStillRun)
{
    add(QStringLiteral("TJMedia"), QStringLiteral("md1"));
    add(QStringLiteral("TJMedia"), QStringLiteral("md2"));
    // Three items are needed, because the stored index 2 has to exist for "bottom" to be selected.
    for (const char* c : {"ComboBoxAlignVLeft", "ComboBoxAlignVRight"})
        filled(QLatin1String(c), {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")});
    set(QStringLiteral("md1"), QStringLiteral("alignVLeft"), QStringLiteral("2"));
    set(QStringLiteral("md1"), QStringLiteral("alignVRight"), QStringLiteral("2"));
    set(QStringLiteral("md1"), QStringLiteral("hint"), QStringLiteral("first"));
    // Loading md1 first leaves index 2 in the sheet, so a value that md2's failed read doesn't
    // clear would be visible.
    select(QStringLiteral("md1"));
    EXPECT_EQ(combo(QStringLiteral("ComboBoxAlignVLeft"))->currentIndex(), 2);

    set(QStringLiteral("md2"), QStringLiteral("alignVLeft"), QStringLiteral("abc"));
    set(QStringLiteral("md2"), QStringLiteral("alignVRight"), QStringLiteral("1"));
    set(QStringLiteral("md2"), QStringLiteral("hint"), QStringLiteral("second"));
    // "abc" is no index, so the alignVLeft reader fails; alignVRight and hint must still reach the
    // sheet.
    select(QStringLiteral("md2"));
    EXPECT_TRUE(logText().contains(QStringLiteral("error: 251")));
    EXPECT_EQ(combo(QStringLiteral("ComboBoxAlignVLeft"))->currentIndex(), -1); // not md1's "bottom"
    EXPECT_EQ(combo(QStringLiteral("ComboBoxAlignVRight"))->currentIndex(), 1);
    EXPECT_EQ(edit(QStringLiteral("EditHint"))->text(), QStringLiteral("second"));
}

TEST_F(BindingTest, ReadingFiresNoChangeHandler)
{
    add(QStringLiteral("TJButton"), QStringLiteral("b1"));
    set(QStringLiteral("b1"), QStringLiteral("text"), QStringLiteral("go"));
    // Counts signals from one text field and one choice list, the two sorts of control checked
    // here.
    int changes = 0;
    const QMetaObject::Connection c1 =
        QObject::connect(edit(QStringLiteral("EditText")), &QLineEdit::textChanged, [&] { ++changes; });
    const QMetaObject::Connection c2 =
        QObject::connect(combo(QStringLiteral("ComboBoxHidden")), &QComboBox::currentIndexChanged, [&] { ++changes; });
    filled(QStringLiteral("ComboBoxHidden"), {QStringLiteral("True"), QStringLiteral("False")});
    set(QStringLiteral("b1"), QStringLiteral("hidden"), QStringLiteral("False"));
    // Reset after filled(), whose own refill may already have raised the counter.
    changes = 0;
    select(QStringLiteral("b1"));
    EXPECT_EQ(edit(QStringLiteral("EditText"))->text(), QStringLiteral("go"));
    EXPECT_EQ(combo(QStringLiteral("ComboBoxHidden"))->currentText(), QStringLiteral("False"));
    EXPECT_EQ(changes, 0);
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    // An empty selection reads nothing and logs nothing.
    FormMain->selectedNames.clear();
    // Calls readXml directly, because select() would put a name back into the selection.
    FormMainFuFu->readXml(QStringLiteral("TJButton"));
    EXPECT_TRUE(logText().isEmpty());
}
