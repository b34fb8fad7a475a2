/*
 * Lists the texts that engine notices name and the blanks each translation must hold. Names go
 * without braces and must match those a notice is built with, because Localization::Say replaces
 * blanks by name.
 */
#include "engine/services/PlayerNotice.h"

namespace ek {

const std::vector<NoticeText>& EngineNoticeTexts() {
  static const std::vector<NoticeText> texts = {
      {"NoticeNotKept", {"reason", "path"}},
      {"NoticeSaveDamaged", {"path", "reason", "aside"}},
      {"NoticeForeignTable", {"path", "tables"}},
      {"NoticeDiskFull", {}},
      {"NoticeCannotSave", {"error"}},
      {"NoticeSavedAgain", {}},
      {"NoticeTurnSideways", {}},
      {"ReasonOtherCopy", {}},
      {"ReasonFolderCannotBeMade", {}},
      {"ReasonFolderInTheWay", {}},
      {"ReasonFolderReadOnly", {}},
      {"ReasonSaveReadOnly", {}},
      {"ReasonDiskFull", {}},
      {"ReasonDiskRefuses", {}},
      {"ReasonCannotOpen", {}},
  };
  return texts;
}

}  // namespace ek
