// Showing, hiding, sizing and placing the five areas: code editors, output,
// side bar, activity bar and status bar.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QSplitter>

#include "config/Settings.h"
#include "config/SharedState.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/TolvaneEditor.h"
#include "panels/ActivityBar.h"
#include "panels/PanelGroup.h"
#include "panels/SideBar.h"

namespace {

// Sizes to give back when a hidden part is shown again; below 10 counts as
// not remembered.
const int NotRememberedCodeEditorSize = 2;
const int NotRememberedOutputSize = 1;
const int NotRememberedSideBarSize = 1;
const int NotRememberedSideBarOtherSize = 3;
// Kept for the whole process and not in Settings, so they are gone after a restart.
int rememberedCodeEditorSize = NotRememberedCodeEditorSize;
int rememberedOutputSize = NotRememberedOutputSize;
int rememberedSideBarSize = NotRememberedSideBarSize;
int rememberedSideBarOtherSize = NotRememberedSideBarOtherSize;

const int RememberedMinimum = 10;

bool IsRemembered(int size) { return size >= RememberedMinimum; }

} // namespace

// After this the next show falls back to quarters of the window instead of the last sizes.
void TolvaneEditor::ForgetRememberedSizes()
{
    rememberedCodeEditorSize = NotRememberedCodeEditorSize;
    rememberedOutputSize = NotRememberedOutputSize;
    rememberedSideBarSize = NotRememberedSideBarSize;
    rememberedSideBarOtherSize = NotRememberedSideBarOtherSize;
}

void TolvaneEditor::HideCodeEditor()
{
    if (!Settings.codeEditorVisible)
        return;
    // The code editors' size comes first whichever side the output is on. The numbers are shares,
    // not pixels: a QSplitter stretches them to its full length.
    SetOutputSizes(0, 100);
    Settings.codeEditorVisible = false;
    // Each of the two hide methods turns the other part on, so neither leaves the window with both
    // hidden.
    Settings.outputVisible = true;
}

void TolvaneEditor::HideOutput()
{
    if (!Settings.outputVisible)
        return;
    SetOutputSizes(100, 0);
    Settings.codeEditorVisible = true;
    Settings.outputVisible = false;
}

void TolvaneEditor::ShowCodeEditorAndOutput()
{
    if (Settings.codeEditorVisible && Settings.outputVisible)
        return;
    // The width serves for a vertical splitter too, since only the proportion counts: a width of
    // 1200 gives 900 and 300, three to one at any height.
    const int quarter = width() / 4;
    SetOutputSizes(IsRemembered(rememberedCodeEditorSize) ? rememberedCodeEditorSize : 3 * quarter,
                   IsRemembered(rememberedOutputSize) ? rememberedOutputSize : quarter);
    Settings.codeEditorVisible = true;
    Settings.outputVisible = true;
}

// Sizes only what the two first-layout flags ask for; the flags are read here, not cleared.
void TolvaneEditor::ApplyFirstLayout()
{
    if (firstSideBarLayout && Settings.sideBarVisible) {
        const int total = sideBarSplitter->width();
        // A quarter, but not less than the side bar's minimum hint: of 1200 with a hint of 350,
        // the side bar gets 350 and the rest 850. The max with 0 keeps the rest from going
        // negative when the splitter is narrower than the hint.
        const int sideBarSize = std::max(sideBar->minimumSizeHint().width(), total / 4);
        SetSideBarSizes(sideBarSize, std::max(0, total - sideBarSize));
    }
    // Done after the side bar, whose size decides how much width is left for the output splitter.
    if (firstOutputLayout && Settings.codeEditorVisible && Settings.outputVisible) {
        const bool vertical = outputSplitter->orientation() == Qt::Vertical;
        const int total = vertical ? outputSplitter->height() : outputSplitter->width();
        // The explicit minimum and the hint can differ, so the larger counts in each dimension. Of
        // a length of 900 the output gets 300 and the editors 600, unless that minimum is above
        // 300.
        const QSize minimum = outputPanel->minimumSize().expandedTo(outputPanel->minimumSizeHint());
        const int outputSize = std::max(vertical ? minimum.height() : minimum.width(), total / 3);
        SetOutputSizes(std::max(0, total - outputSize), outputSize);
    }
}

void TolvaneEditor::RememberOutputSizes()
{
    int codeEditorSize = 0;
    int outputSize = 0;
    // When the sizes can't be read, the ones remembered earlier stay in use.
    if (!OutputSizes(codeEditorSize, outputSize))
        return;
    rememberedCodeEditorSize = codeEditorSize;
    rememberedOutputSize = outputSize;
}

// A show caused by a splitter move only sets the flag, as the drag has already given the part its
// size; any other show lays out both parts. SetOutputVisible follows the same rule.
void TolvaneEditor::SetCodeEditorVisible(bool visible, bool splitterMove)
{
    if (!visible)
        HideCodeEditor();
    else if (splitterMove)
        Settings.codeEditorVisible = true;
    else
        ShowCodeEditorAndOutput();
}

void TolvaneEditor::SetOutputVisible(bool visible, bool splitterMove)
{
    if (!visible)
        HideOutput();
    else if (splitterMove)
        Settings.outputVisible = true;
    else
        ShowCodeEditorAndOutput();
}

void TolvaneEditor::ToggleCodeEditor()
{
    if (Settings.codeEditorVisible) {
        // With the output hidden, the sizes would hold a 0, and storing them would lose the last
        // real split.
        if (Settings.outputVisible)
            RememberOutputSizes();
        HideCodeEditor();
    } else {
        ShowCodeEditorAndOutput();
    }
}

void TolvaneEditor::ToggleOutput()
{
    if (!Settings.codeEditorVisible) {
        // The output alone is shown: the code editors come back instead.
        HideOutput();
    } else if (Settings.outputVisible) {
        RememberOutputSizes();
        HideOutput();
    } else {
        ShowCodeEditorAndOutput();
    }
}

void TolvaneEditor::RememberSideBarSizes()
{
    int sideBarSize = 0;
    int otherSize = 0;
    if (!SideBarSizes(sideBarSize, otherSize))
        return;
    rememberedSideBarSize = sideBarSize;
    rememberedSideBarOtherSize = otherSize;
}

void TolvaneEditor::SetSideBarVisible(bool visible, bool splitterMove)
{
    if (visible && splitterMove) {
        Settings.sideBarVisible = true;
    } else if (visible && !Settings.sideBarVisible) {
        const int quarter = width() / 4;
        // Both sizes are stored together, so the side bar's own size decides for the pair: 250 and
        // 950 come back as they were, while the initial 1 leads to a split of one to three.
        const bool remembered = IsRemembered(rememberedSideBarSize);
        SetSideBarSizes(remembered ? rememberedSideBarSize : quarter,
                        remembered ? rememberedSideBarOtherSize : 3 * quarter);
        Settings.sideBarVisible = true;
    } else if (!visible && Settings.sideBarVisible) {
        int sideBarSize = 0;
        int otherSize = 0;
        if (SideBarSizes(sideBarSize, otherSize))
            SetSideBarSizes(0, otherSize);
        Settings.sideBarVisible = false;
        // Focus left in a hidden side bar would take the keys nowhere.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != this && (focus == sideBar || IsInSideBar(focus->parentWidget())))
            FocusActiveCodeEditor();
    }
    // SetSideBarView skips this refresh while the side bar is hidden, so a switch to the search
    // view made meanwhile is caught up here on showing.
    if (SearchViewActive)
        UpdateCodeEditorsExtraSelections();
}

void TolvaneEditor::ToggleSideBar()
{
    // Read before hiding, because afterwards the side bar's size is 0.
    if (Settings.sideBarVisible)
        RememberSideBarSizes();
    SetSideBarVisible(!Settings.sideBarVisible);
}

void TolvaneEditor::SetSideBarView(SideBarView view)
{
    // Read first, since changing the view can change the flag.
    const bool searchWasActive = SearchViewActive;
    sideBar->SetView(view);
    activityBar->SetView(view);
    if (Settings.sideBarVisible && SearchViewActive != searchWasActive)
        UpdateCodeEditorsExtraSelections();
}

void TolvaneEditor::ShowExplorer()
{
    // The view is chosen before the side bar appears, so the previous view doesn't show up first.
    SetSideBarView(ViewExplorer);
    SetSideBarVisible(true);
}

void TolvaneEditor::SetActivityBarVisible(bool visible)
{
    Settings.activityBarVisible = visible;
    activityBar->setVisible(visible);
    // The text names what the next click does, not the present state.
    const QString text = visible ? QStringLiteral("Hide Activity Bar") : QStringLiteral("Show Activity Bar");
    toggleActivityBarAction->setText(text);
    toggleActivityBarAction->setToolTip(text);
}

void TolvaneEditor::ToggleActivityBar() { SetActivityBarVisible(!Settings.activityBarVisible); }

void TolvaneEditor::SetStatusBarVisible(bool visible)
{
    Settings.statusBarVisible = visible;
    statusBar->setVisible(visible);
    const QString text = visible ? QStringLiteral("Hide Status Bar") : QStringLiteral("Show Status Bar");
    toggleStatusBarAction->setText(text);
    toggleStatusBarAction->setToolTip(text);
}

void TolvaneEditor::ToggleStatusBar() { SetStatusBarVisible(!Settings.statusBarVisible); }

void TolvaneEditor::OnSplitterMoved()
{
    auto* splitter = qobject_cast<QSplitter*>(sender());
    if (!splitter)
        return;
    if (splitter == sideBarSplitter) {
        int sideBarSize = 0;
        int otherSize = 0;
        if (!SideBarSizes(sideBarSize, otherSize))
            return;
        // Only a step between zero and nonzero matters: a drag from 250 to 300 changes nothing
        // here, one from 250 to 0 hides the side bar.
        if (sideBarSize != 0 && !Settings.sideBarVisible)
            SetSideBarVisible(true, true);
        else if (sideBarSize == 0 && Settings.sideBarVisible)
            SetSideBarVisible(false, true);
    } else if (splitter == outputSplitter) {
        const QList<int> sizes = outputSplitter->sizes();
        if (sizes.size() != 2)
            return;
        // Sizes follow the order in the splitter, so index 0 is the output when outputTopLeft is
        // set and the code editors otherwise. With 0 and 600 and the output on the right, it is
        // the code editors that are gone.
        if (sizes[0] == 0) {
            if (Settings.outputTopLeft)
                HideOutput();
            else
                HideCodeEditor();
        } else if (sizes[1] == 0) {
            if (Settings.outputTopLeft)
                HideCodeEditor();
            else
                HideOutput();
        } else if (!Settings.codeEditorVisible) {
            // Both parts have a size now, so the one that was marked hidden is marked visible
            // again.
            Settings.codeEditorVisible = true;
        } else if (!Settings.outputVisible) {
            Settings.outputVisible = true;
        }
    }
}

void TolvaneEditor::ToggleCodeEditorLayout()
{
    Settings.codeEditorOrientVertical = !Settings.codeEditorOrientVertical;
    codeEditorSplitter->setOrientation(Settings.codeEditorOrientVertical ? Qt::Vertical : Qt::Horizontal);
}

void TolvaneEditor::OutputPositionTop() { SetOutputPosition(true, true); }

void TolvaneEditor::OutputPositionBottom() { SetOutputPosition(true, false); }

void TolvaneEditor::OutputPositionLeft() { SetOutputPosition(false, true); }

void TolvaneEditor::OutputPositionRight() { SetOutputPosition(false, false); }

void TolvaneEditor::SetOutputPosition(bool vertical, bool topLeft)
{
    // Both comparisons need the old settings, which are overwritten just below.
    const bool orientationChanged = vertical != Settings.outputOrientVertical;
    const bool sideChanged = topLeft != Settings.outputTopLeft;
    Settings.outputOrientVertical = vertical;
    Settings.outputTopLeft = topLeft;
    if (orientationChanged)
        outputSplitter->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);

    if (sideChanged) {
        // Sizes are listed by position, so they are swapped along with the widgets: 600 and 200
        // become 200 and 600, and each part keeps its own.
        QList<int> sizes = outputSplitter->sizes();
        if (sizes.size() == 2)
            sizes.swapItemsAt(0, 1);
        outputPanel->setParent(nullptr);
        codeEditorSplitter->setParent(nullptr);
        if (topLeft) {
            outputSplitter->addWidget(outputPanel);
            outputSplitter->addWidget(codeEditorSplitter);
        } else {
            outputSplitter->addWidget(codeEditorSplitter);
            outputSplitter->addWidget(outputPanel);
        }
        // Lengths from the old direction don't carry over to a splitter that has just been turned.
        if (!orientationChanged)
            outputSplitter->setSizes(sizes);
        // Adding the widgets again creates new handles, so the event filter has to be installed
        // again. Handle 1 lies between the two widgets; Qt keeps handle 0 hidden.
        outputSplitter->handle(1)->installEventFilter(this);
    }
    outputPanel->UpdatePalette();
}

void TolvaneEditor::ToggleSideBarPosition() { SetSideBarPosition(!Settings.sideBarLeft); }

void TolvaneEditor::SetSideBarPosition(bool left)
{
    if (left == Settings.sideBarLeft)
        return;
    Settings.sideBarLeft = left;
    QList<int> sizes = sideBarSplitter->sizes();
    if (sizes.size() == 2)
        sizes.swapItemsAt(0, 1);
    sideBar->setParent(nullptr);
    outputSplitter->setParent(nullptr);
    if (left) {
        sideBarSplitter->addWidget(sideBar);
        sideBarSplitter->addWidget(outputSplitter);
    } else {
        sideBarSplitter->addWidget(outputSplitter);
        sideBarSplitter->addWidget(sideBar);
    }
    sideBarSplitter->setSizes(sizes);
    // A splitter forgets this choice when a widget leaves it, so it is made again: the side bar
    // may be dragged to 0, the area beside it may not.
    sideBarSplitter->setCollapsible(sideBarSplitter->indexOf(sideBar), true);
    sideBarSplitter->setCollapsible(sideBarSplitter->indexOf(outputSplitter), false);

    // A widget removed and added again ends up last in the layout. With the side bar on the left
    // the splitter goes after the activity bar; on the right the activity bar goes last, so it
    // stays on the side bar's side.
    QWidget* last = left ? static_cast<QWidget*>(sideBarSplitter) : static_cast<QWidget*>(activityBar);
    centralLayout->removeWidget(last);
    centralLayout->addWidget(last);

    const QString text = left ? QStringLiteral("Move Side Bar Right") : QStringLiteral("Move Side Bar Left");
    toggleSidebarPositionAction->setText(text);
    sideBarSplitter->handle(1)->installEventFilter(this);
}

// Puts the states into Settings, so it has to run before SaveSettings writes them, as it does in
// SaveState.
void TolvaneEditor::SaveSplitterStates()
{
    Settings.sideBarState = sideBarSplitter->saveState();
    Settings.outputState = outputSplitter->saveState();
    sideBar->SaveExplorerState();
}
