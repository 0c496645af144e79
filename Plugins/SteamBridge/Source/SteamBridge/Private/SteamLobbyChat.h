#pragma once

#include "CoreMinimal.h"

/**
 * The body of a lobby chat message: the engine's archive form of one string, a signed 32-bit
 * little-endian count and the characters with their terminating zero (8-bit characters for a
 * positive count, UTF-16 code units for a negative one; 0 alone for an empty string).
 */
TArray<uint8> EncodeLobbyChatMessage(const FString& Message);

/**
 * The string of a message body of ByteCount bytes, as a peer sent it. Reads nothing beyond
 * ByteCount; a body that is shorter than its count, has a count of INT32_MIN, an odd number of
 * UTF-16 bytes or no terminating zero gives an empty string.
 */
FString DecodeLobbyChatMessage(const uint8* Bytes, int32 ByteCount);
