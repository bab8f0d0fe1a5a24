// Calls code whose address is known only at run time (an in-memory module's entry point, an
// import resolver, an engine export). x86 and x86-64 Windows.
#pragma once

#include <cstdint>

namespace tonvia {

// Calls target with ten pointer-sized arguments and returns the callee's pointer-sized result.
// On x86 the ten go on the stack, a1 nearest the return address, and the caller's stack pointer
// is restored after the call, so the callee may remove none, some or all of them (cdecl or
// stdcall with 0 to 10 arguments). On x86-64 they follow the one calling convention there:
// a1 to a4 in RCX, RDX, R8 and R9 with their shadow space, a5 to a10 on the stack, the stack
// 16-byte aligned at the call. Either way arguments beyond the callee's own are ignored by it.
// target is not examined.
std::uintptr_t CallAddress(std::uintptr_t target, std::uintptr_t a1 = 0, std::uintptr_t a2 = 0,
                           std::uintptr_t a3 = 0, std::uintptr_t a4 = 0, std::uintptr_t a5 = 0,
                           std::uintptr_t a6 = 0, std::uintptr_t a7 = 0, std::uintptr_t a8 = 0,
                           std::uintptr_t a9 = 0, std::uintptr_t a10 = 0);

}  // namespace tonvia
