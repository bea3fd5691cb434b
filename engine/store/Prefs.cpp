/*
 * Holds the installed store's pointer without owning it, and makes the in-memory fallback when it
 * is first needed.
 */
#include "engine/store/Prefs.h"

namespace eng {
namespace {

PrefsStore* installed = nullptr;

PrefsStore& Fallback() {
    static const std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    return *store;
}

}  // namespace

void Prefs::Use(PrefsStore* store) {
    installed = store;
}

PrefsStore* Prefs::Current() {
    return installed ? installed : &Fallback();
}

}  // namespace eng
