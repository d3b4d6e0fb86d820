# Shortcuts for developers; ./run.sh and ./test.sh are the real entry points.
.PHONY: build test san bench format run
build:
	tools/build.sh build
test:
	./test.sh
san:
	./test.sh --san
bench:
	./bench.sh
run:
	./run.sh
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
