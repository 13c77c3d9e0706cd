#ifndef KINSPAN_HOST_FREED_MEMORY_H_
#define KINSPAN_HOST_FREED_MEMORY_H_

namespace kinspan {

// Hands the memory the program has freed back to the system where the
// allocator would keep it (glibc keeps what its threads' arenas freed), so
// that after a large structure is let go the resident size is what is in
// use. Costs a walk of the allocator's free lists.
void ReturnFreedMemory();

}  // namespace kinspan

#endif  // KINSPAN_HOST_FREED_MEMORY_H_
