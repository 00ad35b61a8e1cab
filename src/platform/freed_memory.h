#pragma once

namespace korvane {

// Hands the heap's free memory back to the system where the allocator keeps it (glibc keeps
// freed blocks of its arenas resident until told otherwise); elsewhere it does nothing. Worth a
// call after much has been freed at once, such as the pictures of a window going to the tray.
void ReturnFreedMemory();

}  // namespace korvane
