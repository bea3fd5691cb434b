/*
 * Forwards the start of each frame to the HTTP completion queue.
 */
#include "engine/net/NetSystem.h"

#include "engine/net/Http.h"

namespace eng {

void NetSystem::BeginFrame() {
    Http::DeliverCompletions();
}

}  // namespace eng
