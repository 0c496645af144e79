/*
 * Serves HTTP from one background thread built around a poll loop. Serve accepts connections and
 * hands each one with events to ReadFrom, which gathers bytes until a request is whole, records it
 * and has Answer queue the reply; SendTo then sends it as the socket takes it. Connections belong
 * to that thread alone, while other threads see the request list under Mutex and two atomic
 * counters. The destructor wakes the loop through a pipe and joins the thread before it closes the
 * descriptors. TickEngineUntil stands apart and drives a test engine until a condition holds.
 */
#include "LoopbackHttpServer.h"

#include "TestEngine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
bool EqualsIgnoringCase(const std::string& A, const std::string& B)
{
	// The sizes are compared first because std::equal reads as many characters of B as A has. The
	// casts are needed because tolower is undefined for a negative char.
	return A.size() == B.size() &&
		   std::equal(A.begin(), A.end(), B.begin(),
					  [](char X, char Y) { return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y)); });
}

std::string Trim(const std::string& Text)
{
	const size_t First = Text.find_first_not_of(" \t");
	const size_t Last = Text.find_last_not_of(" \t");
	// Text of blanks alone finds no First and gives an empty string; " ab " has First 1 and Last
	// 2, so two characters are kept.
	return First == std::string::npos ? std::string() : Text.substr(First, Last - First + 1);
}

const char* ReasonPhrase(int StatusCode)
{
	switch (StatusCode)
	{
		case 200:
			return "OK";
		case 404:
			return "Not Found";
		case 500:
			return "Internal Server Error";
		default:
			return "Status";
	}
}

int OpenLoopbackSocket(int& OutPort)
{
	const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in Address = {};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// Port 0 lets the system choose a free port, and getsockname then tells which one it was.
	Address.sin_port = 0;
	socklen_t Length = sizeof(Address);
	if (Socket < 0 || bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 ||
		getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
	{
		std::abort();
	}
	OutPort = ntohs(Address.sin_port);
	return Socket;
}
} // namespace

namespace
{
constexpr int64 PieceSize = 16384;

/** A piece of a body of 'x' (framed as one chunk when chunked), sent again and again without being made anew. */
const std::string& BodyPiece(bool bChunked)
{
	static const std::string Plain(size_t(PieceSize), 'x');
	static const std::string Chunk = [] {
		char Size[32];
		// 16384 is 4000 in hexadecimal, so a chunk is "4000\r\n", the 16384 bytes and "\r\n",
		// 16392 bytes in all.
		std::snprintf(Size, sizeof(Size), "%llx\r\n", static_cast<unsigned long long>(PieceSize));
		return Size + Plain + "\r\n";
	}();
	return bChunked ? Chunk : Plain;
}
} // namespace

struct FLoopbackHttpServer::FConnection
{
	// Serve closes the socket; destroying the connection does not.
	int Socket = -1;
	std::string Buffer;
	// Once set, later input is read and dropped, only to notice when the client closes.
	bool bRequestRecorded = false;
	/** What is still to be sent of the answer's head (and of a short body). */
	std::string Outgoing;
	/** Body bytes still to be sent after Outgoing, a piece at a time. */
	int64 BodyLeft = 0;
	/** How much of the current piece has been sent. */
	size_t PieceSent = 0;
	/** Whether the body goes in chunks (and never ends). */
	bool bChunked = false;
	/** Whether the connection closes once everything is sent. */
	bool bCloseWhenSent = false;

	bool HasToSend() const { return !Outgoing.empty() || BodyLeft > 0; }
};

std::string FLoopbackHttpServer::FReceivedRequest::Header(const std::string& Name) const
{
	for (const auto& Entry : Headers)
	{
		if (EqualsIgnoringCase(Entry.first, Name))
		{
			return Entry.second;
		}
	}
	return std::string();
}

int FLoopbackHttpServer::FReceivedRequest::CountHeaders(const std::string& Name) const
{
	return static_cast<int>(std::count_if(Headers.begin(), Headers.end(),
										  [&Name](const auto& Entry) { return EqualsIgnoringCase(Entry.first, Name); }));
}

FLoopbackHttpServer::FLoopbackHttpServer(int InStatusCode, EMode InMode, int64 InBodyBytes)
	: StatusCode(InStatusCode), Mode(InMode), BodyBytes(InBodyBytes)
{
	ListenSocket = OpenLoopbackSocket(Port);
	if (listen(ListenSocket, 512) != 0 || pipe2(WakePipe, O_CLOEXEC) != 0)
	{
		std::abort();
	}
	// Started in the body and last, since Serve uses the sockets, the pipe and members declared
	// after Thread, such as Mutex.
	Thread = std::thread([this] { Serve(); });
}

FLoopbackHttpServer::~FLoopbackHttpServer()
{
	const char Byte = 0;
	// poll waits without a timeout, so this byte is what wakes the thread to end.
	[[maybe_unused]] const ssize_t Written = write(WakePipe[1], &Byte, 1);
	// The thread must be gone before the descriptors it polls are closed.
	Thread.join();
	close(ListenSocket);
	close(WakePipe[0]);
	close(WakePipe[1]);
}

FString FLoopbackHttpServer::GetURL(const FString& Path) const
{
	return FString::Printf(TEXT("http://127.0.0.1:%d"), Port) + Path;
}

std::vector<FLoopbackHttpServer::FReceivedRequest> FLoopbackHttpServer::GetRequests() const
{
	std::lock_guard Lock(Mutex);
	return Requests;
}

int FLoopbackHttpServer::GetRequestCount() const
{
	std::lock_guard Lock(Mutex);
	return static_cast<int>(Requests.size());
}

int FLoopbackHttpServer::FindClosedPort()
{
	int Port = 0;
	// The socket was bound but never listened on, so nothing accepts on its port.
	close(OpenLoopbackSocket(Port));
	return Port;
}

void FLoopbackHttpServer::Serve()
{
	std::vector<std::unique_ptr<FConnection>> Connections;
	for (;;)
	{
		// Rebuilt each round, as the connections and what they wait for change. The pipe and the
		// listening socket keep places 0 and 1.
		std::vector<pollfd> Polled = {{WakePipe[0], POLLIN, 0}, {ListenSocket, POLLIN, 0}};
		for (const auto& Connection : Connections)
		{
			// POLLOUT is asked for only with something to send; an idle socket is nearly always
			// writable and would make poll return at once, round after round.
			Polled.push_back({Connection->Socket, short(POLLIN | (Connection->HasToSend() ? POLLOUT : 0)), 0});
		}
		if (poll(Polled.data(), Polled.size(), -1) < 0)
		{
			// After a failed poll, such as one interrupted by a signal, revents holds nothing to
			// act on.
			continue;
		}
		if (Polled[0].revents != 0)
		{
			break;
		}
		if ((Polled[1].revents & POLLIN) != 0)
		{
			// One connection is taken per round; others stay queued and make the next poll return
			// at once.
			const int Accepted = accept4(ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
			if (Accepted >= 0)
			{
				auto Connection = std::make_unique<FConnection>();
				Connection->Socket = Accepted;
				Connections.push_back(std::move(Connection));
				// A separate load and store is enough because only this thread writes the value.
				MostConnectionsAtOnce.store(std::max(MostConnectionsAtOnce.load(), int(Connections.size())));
			}
		}
		// Polled[2 + i] belongs to Connections[i] as they were before the accept.
		for (size_t Index = Polled.size() - 2; Index-- > 0;)
		{
			const short Events = Polled[2 + Index].revents;
			FConnection& Connection = *Connections[Index];
			// Hang-ups and errors also go to ReadFrom, where recv reports the end. A connection
			// finished there is not sent to. An answer queued by this read goes out in a later
			// round, as POLLOUT was not asked for in this one.
			const bool bOpen = ((Events & ~POLLOUT) == 0 || ReadFrom(Connection)) &&
							   ((Events & POLLOUT) == 0 || SendTo(Connection));
			if (!bOpen)
			{
				close(Connections[Index]->Socket);
				// Going from the back, an erase moves only connections already handled or just
				// accepted, so lower indexes still match Polled.
				Connections.erase(Connections.begin() + static_cast<std::ptrdiff_t>(Index));
			}
		}
	}
	for (const auto& Connection : Connections)
	{
		close(Connection->Socket);
	}
}

bool FLoopbackHttpServer::ReadFrom(FConnection& Connection)
{
	char Chunk[16384];
	const ssize_t Received = recv(Connection.Socket, Chunk, sizeof(Chunk), 0);
	if (Received <= 0)
	{
		// Zero is an orderly close and a negative result an error; both count as closed by the
		// client.
		ClosedByClient.fetch_add(1);
		return false;
	}
	if (Connection.bRequestRecorded)
	{
		return true;
	}
	Connection.Buffer.append(Chunk, static_cast<size_t>(Received));
	// The whole buffer is searched, so a blank line split between two reads is still found.
	const size_t HeaderEnd = Connection.Buffer.find("\r\n\r\n");
	if (HeaderEnd == std::string::npos)
	{
		return true;
	}

	// Until the body is whole, each read parses the head afresh from Buffer, and this partial
	// request is dropped.
	FReceivedRequest Request;
	size_t LineStart = 0;
	bool bFirstLine = true;
	size_t ContentLength = 0;
	while (LineStart < HeaderEnd)
	{
		const size_t LineEnd = Connection.Buffer.find("\r\n", LineStart);
		const std::string Line = Connection.Buffer.substr(LineStart, LineEnd - LineStart);
		LineStart = LineEnd + 2;
		if (bFirstLine)
		{
			const size_t FirstSpace = Line.find(' ');
			const size_t SecondSpace = Line.find(' ', FirstSpace + 1);
			Request.Method = Line.substr(0, FirstSpace);
			// For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters
			// from 4, "/a".
			Request.Target = Line.substr(FirstSpace + 1, SecondSpace - FirstSpace - 1);
			bFirstLine = false;
			continue;
		}
		const size_t Colon = Line.find(':');
		Request.Headers.emplace_back(Line.substr(0, Colon), Colon == std::string::npos ? std::string() : Trim(Line.substr(Colon + 1)));
		if (EqualsIgnoringCase(Request.Headers.back().first, "Content-Length"))
		{
			// Text that is not a number gives 0, so the request counts as having no body.
			ContentLength = static_cast<size_t>(std::strtoull(Request.Headers.back().second.c_str(), nullptr, 10));
		}
	}
	const size_t BodyStart = HeaderEnd + 4;
	if (Connection.Buffer.size() < BodyStart + ContentLength)
	{
		return true;
	}
	Request.Body = Connection.Buffer.substr(BodyStart, ContentLength);
	{
		std::lock_guard Lock(Mutex);
		// Recorded before the answer is queued, so a client that has its answer can already find
		// its request in GetRequests.
		Requests.push_back(std::move(Request));
	}
	Connection.bRequestRecorded = true;
	Answer(Connection);
	return true;
}

void FLoopbackHttpServer::Answer(FConnection& Connection) const
{
	const std::string StatusLine =
		"HTTP/1.1 " + std::to_string(StatusCode) + " " + ReasonPhrase(StatusCode) + "\r\n";
	switch (Mode)
	{
		case EMode::NeverAnswer:
			// Nothing is queued and bCloseWhenSent stays false, so the connection lasts until the
			// client closes it or the server stops.
			return;
		case EMode::Answer:
		case EMode::CutShort:
			Connection.Outgoing =
				StatusLine + "Content-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
			if (Mode == EMode::CutShort)
			{
				// With status 200, a BodyBytes of 10 leaves "HTTP/1.1 2"; a value past the end
				// leaves the answer whole.
				Connection.Outgoing.resize(std::min(Connection.Outgoing.size(), size_t(std::max<int64>(BodyBytes, 0))));
			}
			break;
		case EMode::LargeBody:
			Connection.Outgoing = StatusLine + "Content-Type: text/plain\r\nContent-Length: " +
								  std::to_string(BodyBytes) + "\r\nConnection: close\r\n\r\n";
			Connection.BodyLeft = BodyBytes;
			break;
		case EMode::EndlessChunkedBody:
			Connection.Outgoing =
				StatusLine + "Content-Type: text/plain\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
			// The zero-length chunk that would end the body is never sent, so the client keeps
			// waiting for more.
			Connection.BodyLeft = BodyBytes;
			Connection.bChunked = true;
			// It waits for the client to give up once the bytes are sent.
			return;
	}
	Connection.bCloseWhenSent = true;
}

bool FLoopbackHttpServer::SendTo(FConnection& Connection) const
{
	const bool bHead = !Connection.Outgoing.empty();
	const std::string& Piece = BodyPiece(Connection.bChunked);
	// A plain body of 20000 bytes goes as 16384 and then 3616. A chunk is sent whole because its
	// size line promises 16384 bytes, so the same number makes two full chunks.
	const size_t PieceLength = Connection.bChunked ? Piece.size() : size_t(std::min<int64>(Connection.BodyLeft, PieceSize));
	const char* const Data = bHead ? Connection.Outgoing.data() : Piece.data() + Connection.PieceSent;
	const size_t Length = bHead ? Connection.Outgoing.size() : PieceLength - Connection.PieceSent;
	// MSG_DONTWAIT keeps a slow client from holding up the only thread, and MSG_NOSIGNAL turns a
	// broken connection into an error instead of a SIGPIPE that would end the process.
	const ssize_t Sent = send(Connection.Socket, Data, Length, MSG_NOSIGNAL | MSG_DONTWAIT);
	if (Sent < 0)
	{
		// A full socket buffer or an interruption keeps the connection for a later round; other
		// errors end it.
		return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
	}
	if (bHead)
	{
		Connection.Outgoing.erase(0, size_t(Sent));
	}
	else if ((Connection.PieceSent += size_t(Sent)) == PieceLength)
	{
		Connection.PieceSent = 0;
		// BodyLeft drops only when a piece is complete, since PieceLength is worked out from it
		// and must stay the same while PieceSent moves through the piece.
		Connection.BodyLeft -= std::min<int64>(Connection.BodyLeft, PieceSize);
	}
	return Connection.HasToSend() || !Connection.bCloseWhenSent;
}

bool TickEngineUntil(FTestEngine& Engine, const TFunction<bool()>& Condition, double RealSeconds)
{
	// The steady clock is not moved by changes to the system time.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(RealSeconds);
	while (!Condition())
	{
		// The condition is tested before the deadline, so it gets at least one test even with no
		// time allowed, and one more after the last tick.
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return false;
		}
		Engine.Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}
