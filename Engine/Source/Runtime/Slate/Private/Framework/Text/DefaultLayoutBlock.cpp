#include "Framework/Text/DefaultLayoutBlock.h"

std::pmr::memory_resource& FDefaultLayoutBlock::GetBlockMemory()
{
	// Never destroyed: blocks held by objects destroyed at exit still give their memory back to it.
	static std::pmr::synchronized_pool_resource* const BlockMemory = new std::pmr::synchronized_pool_resource();
	return *BlockMemory;
}
