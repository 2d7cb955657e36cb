/*
 * Carries out the items of the document window's popup menu on a TPertdoc, at a point given in
 * drawing units. Each item looks at what lies at the point, such as a group-column cell, an
 * annotation or a work, and opens the matching dialog or action. When nothing is there, it hands
 * back the kind of tool button to press instead. A change is recorded through Changed, which also
 * asks for a rebuild. Some cancelled dialogs ask only for a repaint, and a document without a
 * network gets an empty outcome.
 */
#include "editing/Popupactions.h"

#include "drawing/Biaozhu.h"
#include "drawing/Biaozhudraw.h"
#include "drawing/Groupops.h"
#include "drawing/Setbiaozhu.h"
#include "drawing/Layoutpass.h"
#include "drawing/Networkhit.h"
#include "editing/Checkmenu.h"
#include "editing/Deletedialog.h"
#include "editing/Fenzushuoming.h"
#include "editing/Groupedit.h"
#include "editing/Hitpoint.h"
#include "editing/Pertdoc.h"
#include "editing/Relayout.h"
#include "editing/Replacework.h"
#include "entry/Workdialogs.h"
#include "model/Pertgra.h"
#include "platform/Messagebox.h"

namespace {

Tedge* WorkAt(const TPertdoc& doc, TPosition2D p)
{
    // Null when the document has no network or when the hit test finds no work at p.
    return doc.network ? HitAtPoint(*doc.network, p).work : nullptr;
}

// Records a change in the history and the backup; the window draws anew.
TPopupOutcome Changed(TPertdoc& doc)
{
    TPopupOutcome out;
    out.effects = deRebuild;
    doc.RecordChange();
    return out;
}

}  // namespace

bool PopupAnnotation(TPertdoc& doc, TPopupOutcome& out)
{
    // Resetting out first means a false return leaves neither stale effects nor a tool kind for
    // the caller.
    out = TPopupOutcome{};
    // Only an annotation pressed with the annotation move command counts, and that command's start
    // point, not any popup point, picks it.
    if (!doc.network || !doc.localCommand || doc.localCommand->Kind() != ckMoveBiaoZhu) return false;
    TBiaoZhu* a = AnnotationAt(*doc.network, doc.localCommand->startPoint);
    if (!a) return false;
    bool changed = false;
    EditAnnotation(*a, &changed);
    if (changed) out = Changed(doc);
    else out.effects = deRepaint;
    return true;
}

TPopupOutcome PopupAdd(TPertdoc& doc, TPosition2D p)
{
    TPopupOutcome out;
    if (!doc.network) return out;
    if (!InGroupColumn(*doc.network, p)) {
        out.selectTool = ckAddWork;
        return out;
    }
    out.effects = deRepaint;
    // Any answer other than 1 leaves only the repaint set above and records nothing.
    if (OpenGroupDescription(*doc.network, 'a', p) != 1) return out;
    return Changed(doc);
}

TPopupOutcome PopupEdit(TPertdoc& doc, TPosition2D p)
{
    TPopupOutcome out;
    if (!doc.network) return out;
    // PopupAnnotation fills out itself, and a true return ends the item whether or not the
    // annotation was changed.
    if (PopupAnnotation(doc, out)) return out;
    if (GroupIndexAt(*doc.network, p) >= 0) {
        out.effects = deRepaint;
        if (OpenGroupDescription(*doc.network, 'e', p) != 1) return out;
        return Changed(doc);
    }
    Tedge* work = WorkAt(doc, p);
    if (!work) {
        out.selectTool = ckEdit;
        return out;
    }
    const TWorkDialogOutcome r = WorkDialogs().EditWork(*doc.network, work);
    // A cancelled or unchanged work dialog returns an outcome with no effects at all.
    if (r.result != 1 || !r.changed) return out;
    // The network is recalculated and laid out before Changed records it, so the recorded state
    // already holds the new layout.
    doc.network->Recalculate();
    LayoutNetwork(*doc.network);
    return Changed(doc);
}

TPopupOutcome PopupDelete(TPertdoc& doc, TPosition2D p)
{
    TPopupOutcome out;
    if (!doc.network) return out;
    const int32_t group = GroupIndexAt(*doc.network, p);
    if (group >= 0) {
        // A deleted cell is an undo step like any other change, so that
        // closing asks to save it.
        out.effects = deRepaint;
        if (Messages().Show("真的要删除吗?", "警告", TMsgIcon::Question, TMsgButtons::YesNo) !=
            TMsgAnswer::Yes)
            return out;
        DeleteGroup(*doc.network, group);
        LayoutNetwork(*doc.network);
        return Changed(doc);
    }
    if (AnnotationAt(*doc.network, p)) {
        out.effects = deRebuild;
        // The step is recorded only when the history finds the network differs from its current
        // step, so a delete that altered nothing adds no undo step; the rebuild is asked for
        // either way.
        if (DeleteAnnotationAt(*doc.network, p) && doc.history.DiffersFromCurrent(*doc.network))
            doc.RecordChange();
        return out;
    }
    Tedge* work = WorkAt(doc, p);
    if (!work) {
        out.selectTool = ckDelete;
        return out;
    }
    if (OpenDeleteDialog(*doc.network, work) != 1) {
        // 取消 or a choice that cut nothing: the selection may have gone.
        out.effects = deRepaint;
        return out;
    }
    LayoutNetwork(*doc.network);
    return Changed(doc);
}

TPopupOutcome PopupPaste(TPertdoc& doc, TPosition2D p, const Tpertgra* clip)
{
    TPopupOutcome out;
    if (!doc.network) return out;
    Tedge* work = WorkAt(doc, p);
    if (!work) {
        out.selectTool = ckImport;
        return out;
    }
    if (PasteOverWork(*doc.network, work, clip) != 1) return out;
    return Changed(doc);
}

TPopupOutcome PopupCheck(TPertdoc& doc, int32_t item, ICheckView& view)
{
    TPopupOutcome out;
    if (!doc.network) return out;
    Tpertgra& net = *doc.network;
    int32_t changed = 0;
    // Each check returns 1 when it altered the network; an item outside the four returns an
    // outcome with no effects.
    switch (item) {
    case ciStartNodes: changed = CheckStartNodes(net, view); break;
    case ciEndNodes: changed = CheckEndNodes(net, view); break;
    case ciOverlap: changed = CheckOverlappingWork(net, view); break;
    case ciRedundant: changed = CheckRedundantLinks(net, view); break;
    default: return out;
    }
    if (changed == 1) return Changed(doc);
    out.effects = deRepaint;
    return out;
}

TPopupOutcome PopupBlankRow(TPertdoc& doc, TPosition2D p)
{
    TPopupOutcome out;
    if (!doc.network) return out;
    // Only p.y places the blank row; p.x plays no part.
    if (InsertBlankRowAt(*doc.network, p.y) != 1) return out;
    return Changed(doc);
}
