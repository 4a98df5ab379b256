/*
 * Counts the decoded bytes held across the process: one counter behind one mutex, raised by
 * ReserveDecoded and lowered by ReleaseDecoded.
 */
#include "platform/files/decode_budget.h"

#include <mutex>

namespace platform::internal {
namespace {

struct Budget {
  std::mutex mutex;
  std::size_t used = 0;
};

Budget& GetBudget() {
  static Budget budget;
  return budget;
}

}  // namespace

bool ReserveDecoded(std::size_t bytes) {
  Budget& budget = GetBudget();
  std::lock_guard lock(budget.mutex);
  // Compared by subtraction because used + bytes could wrap; used never passes the budget, so this
  // cannot.
  if (bytes > kDecodedBudgetBytes - budget.used) {
    return false;
  }
  budget.used += bytes;
  return true;
}

void ReleaseDecoded(std::size_t bytes) {
  Budget& budget = GetBudget();
  std::lock_guard lock(budget.mutex);
  // Releasing too much stops at zero.
  budget.used -= bytes < budget.used ? bytes : budget.used;
}

std::size_t DecodedBudgetLeft() {
  Budget& budget = GetBudget();
  std::lock_guard lock(budget.mutex);
  return kDecodedBudgetBytes - budget.used;
}

}  // namespace platform::internal
