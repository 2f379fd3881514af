// The levels of the program arm their function keys from the table
// (core/function_keys.h); the file-name list is the account level's own.
#include "shell/function_keys.h"

#include "core/function_keys.h"
#include "shell/file_name_lists.h"

namespace kav {

void armIntroductoryLevel(Context& ctx) { armFunctionKeys(ctx.console.traps(), KeyContext::Introductory); }

void armRenameOrVoid(Context& ctx) { armFunctionKeys(ctx.console.traps(), KeyContext::RenameOrVoid); }

void armAccountLevel(Context& ctx) {
  armFunctionKeys(ctx.console.traps(), KeyContext::Account,
                  {{KeyAction::FileNameList, [&ctx] { showFileNameLists(ctx); }}});
}

}  // namespace kav
