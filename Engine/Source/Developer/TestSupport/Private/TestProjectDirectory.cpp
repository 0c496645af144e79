/*
 * Gives a test a project directory of its own in the system's temporary folder, made with its
 * subfolders by the constructor and deleted with its contents by the destructor. The other methods
 * take paths relative to it, and both config writers go through WriteFile.
 */
#include "TestProjectDirectory.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

FTestProjectDirectory::FTestProjectDirectory()
{
	std::string Template = (std::filesystem::temp_directory_path() / "wrenhollow-test-XXXXXX").string();
	// mkdtemp replaces the X's in place and returns a pointer into Template, so the path is copied
	// to ProjectDir.
	const char* Created = ::mkdtemp(Template.data());
	check(Created != nullptr);
	// The closing slash lets relative paths be appended directly.
	ProjectDir = FString(UTF8_TO_TCHAR(Created)) + TEXT("/");
	for (const TCHAR* Folder : {TEXT("Config"), TEXT("Content"), TEXT("Saved"), TEXT("Saved/Config")})
	{
		IFileManager::Get().MakeDirectory(*(ProjectDir + Folder), true);
	}
}

FTestProjectDirectory::~FTestProjectDirectory()
{
	std::error_code Ignored;
	// The error_code form does not throw for file system errors, so a failed removal does not end
	// the process from a destructor.
	std::filesystem::remove_all(std::filesystem::path(TCHAR_TO_UTF8(*ProjectDir)), Ignored);
}

void FTestProjectDirectory::WriteFile(const FString& RelativePath, const FString& Contents) const
{
	const FString FullPath = ProjectDir + RelativePath;
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(FullPath), true);
	// Saved outside check, whose expression is not evaluated where checks are compiled out.
	const bool bWritten = FFileHelper::SaveStringToFile(Contents, *FullPath);
	check(bWritten);
}

void FTestProjectDirectory::WriteDefaultConfig(const FString& Name, const FString& Contents) const
{
	// "Engine" becomes Config/DefaultEngine.ini.
	WriteFile(FString(TEXT("Config/Default")) + Name + TEXT(".ini"), Contents);
}

void FTestProjectDirectory::WriteSavedConfig(const FString& Name, const FString& Contents) const
{
	WriteFile(FString(TEXT("Saved/Config/")) + Name + TEXT(".ini"), Contents);
}

bool FTestProjectDirectory::FileExists(const FString& RelativePath) const
{
	return IFileManager::Get().FileExists(*(ProjectDir + RelativePath));
}

FString FTestProjectDirectory::ReadFile(const FString& RelativePath) const
{
	FString Contents;
	FFileHelper::LoadFileToString(Contents, *(ProjectDir + RelativePath));
	return Contents;
}
