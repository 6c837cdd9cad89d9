#include "state/CutoutTableArea.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void CutoutTableArea::apply(EditableTable& table) const { table.cutout(area); }

TableAction CutoutTableArea::inverse(const AppActionContext& context) const { return ReplaceTable::restoring(context); }

std::string CutoutTableArea::undoTitle() const { return localized("action.Cutout.undoTitle", "Cutout Table Area"); }

std::string CutoutTableArea::text() const { return actiontext::record("CutoutTableArea", {{"area", actiontext::area(area)}}); }
