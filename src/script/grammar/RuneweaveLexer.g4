// Tokens of the Runeweave language. Indentation, command lines and script paths are
// handled by the hand-written lexer in script/front, which derives from this one.
lexer grammar RuneweaveLexer;

channels { COMMENT }

// Every token type in number order, so the numbers never move when a rule is added.
// PATH has no rule here: it may only end at a line end and only after 'import' or
// 'new', which the hand-written lexer decides. NULL_ because NULL is a C++ macro.
tokens {
  INDENT, DEDENT, COMMAND, ASCII_BLOCK,
  VAR, CONST, NEW, IMPORT, THIS, TRUE, FALSE, NULL_, FUNCTION, RETURN, FOR, IN,
  GREATER_THAN_EQUAL, LESS_THAN, LESS_THAN_EQUAL, LPAREN, RPAREN, LBRACKET, RBRACKET,
  LCBRACKET, RCBRACKET, BREAK, CONTINUE, EQUAL, DOUBLE_EQUAL, PLUS, MINUS, MULTIPLY,
  DIVIDE, PLUS_EQUAL, MINUS_EQUAL, MULTIPLY_EQUAL, DIVIDE_EQUAL, INCREMENT, DECREMENT,
  NOT, NOT_EQUAL, OR, AND, DOUBLE_OR, DOUBLE_AND, COLON, QUESTION, MOD, COMMA,
  DOUBLE_DOT, DOT, HASH, GREATER_THAN, LINE_COMMENT, BLOCK_COMMENT, NUMBER, ID, COLOR,
  PATH, STRING_LITERAL, UNQUOTED_STRING, LINE_CONT, NEWLINE, WS, INVALID,
  COMMAND_COMMA_SEP, COMMAND_COMMA_ASCII_BLOCK, COMMAND_COMMA_PARAM,
  COMMAND_COMMA_LINE_CONT, COMMAND_COMMA_NEWLINE,
  COMMAND_SPACE_SEP, COMMAND_SPACE_ASCII_BLOCK, COMMAND_SPACE_PARAM,
  COMMAND_SPACE_LINE_CONT, COMMAND_SPACE_NEWLINE
}

@lexer::members {
 protected:
  // The behaviour around the generated rules; RuneweaveLexer in script/front has it.
  virtual void OnBracket(int delta) = 0;
  virtual void ProcessNewline() = 0;
  virtual void ProcessWhitespace() = 0;
  virtual void CheckCommandMode(size_t commandMode) = 0;
}

// Rule order decides ties between matches of equal length.
ASCII_BLOCK : ASCII_BLOCK_BODY ;

VAR : 'var' ;
CONST : 'const' ;
NEW : 'new' ;
IMPORT : 'import' ;
THIS : 'this' ;
TRUE : 'true' ;
FALSE : 'false' ;
NULL_ : 'null' ;
FUNCTION : 'func' ;
RETURN : 'return' ;
FOR : 'for' ;
IN : 'in' ;

GREATER_THAN_EQUAL : '>=' ;
LESS_THAN : '<' ;
LESS_THAN_EQUAL : '<=' ;
LPAREN : '(' ;
RPAREN : ')' ;
// Written as alternatives (not one literal), so their display name is the symbolic one.
LBRACKET : ( '[' | '\uFF3B' ) { OnBracket(1); } ;
RBRACKET : ( ']' | '\uFF3D' ) { OnBracket(-1); } ;
LCBRACKET : ( '{' | '\uFF5B' ) { OnBracket(1); } ;
RCBRACKET : ( '}' | '\uFF5D' ) { OnBracket(-1); } ;

BREAK : 'break' ;
CONTINUE : 'continue' ;

EQUAL : '=' ;
DOUBLE_EQUAL : '==' ;
PLUS : '+' ;
MINUS : '-' ;
MULTIPLY : '*' ;
DIVIDE : '/' ;
PLUS_EQUAL : '+=' ;
MINUS_EQUAL : '-=' ;
MULTIPLY_EQUAL : '*=' ;
DIVIDE_EQUAL : '/=' ;
INCREMENT : '++' ;
DECREMENT : '--' ;
NOT : '!' ;
NOT_EQUAL : '!=' ;
OR : '|' ;
AND : '&' ;
DOUBLE_OR : '||' ;
DOUBLE_AND : '&&' ;
COLON : ':' ;
QUESTION : '?' ;
MOD : '%' ;
// A set, not a literal: the comma of command lines owns the display name ','.
COMMA : [,] ;
DOUBLE_DOT : '..' ;
DOT : '.' ;
HASH : '#' ;
GREATER_THAN : '>' { CheckCommandMode(COMMAND_MODE_COMMA); } ;

LINE_COMMENT : '//' ~[\r\n]* -> channel(COMMENT) ;
BLOCK_COMMENT : '/*' .*? ( '*/' | EOF ) -> channel(COMMENT) ;

NUMBER : DIGIT+ ( '.' DIGIT+ )? ;
ID : [A-Za-z_] [0-9A-Za-z_]* { CheckCommandMode(COMMAND_MODE_SPACE); } ;
// A colour either begins with '#' or is exactly six hexadecimal digits; six that begin
// with a letter tie with ID, which comes first.
COLOR : '#' [0-9A-Za-z]+ | HEX HEX HEX HEX HEX HEX ;

STRING_LITERAL : DQUOTE ( ESC_SEQ | ~[\n\r"\\\uFF02] | '\r'? '\n' '^' )* '\\'? DQUOTE ;
UNQUOTED_STRING : ~[\t\n\r !"#%&()*+,\-./:<=>?[\]{|}\uFF02\uFF3B\uFF3D\uFF5B\uFF5D]+ ;

LINE_CONT : LINE_BREAK_CONT -> skip ;
NEWLINE : LINE_BREAK SPACES { ProcessNewline(); } ;
WS : [ \t]+ { ProcessWhitespace(); } ;
INVALID : . ;

mode COMMAND_MODE_COMMA;

COMMAND_COMMA_SEP : ',' ;
COMMAND_COMMA_ASCII_BLOCK : ASCII_BLOCK_BODY ;
COMMAND_COMMA_PARAM : ~[\n\r,]+ ;
COMMAND_COMMA_LINE_CONT : LINE_BREAK_CONT -> skip ;
COMMAND_COMMA_NEWLINE : LINE_BREAK SPACES { setMode(DEFAULT_MODE); ProcessNewline(); } ;

mode COMMAND_MODE_SPACE;

COMMAND_SPACE_SEP : [ \t]+ ;
COMMAND_SPACE_ASCII_BLOCK : ASCII_BLOCK_BODY ;
COMMAND_SPACE_PARAM : ~[\t\n\r ]+ ;
COMMAND_SPACE_LINE_CONT : LINE_BREAK_CONT -> skip ;
COMMAND_SPACE_NEWLINE : LINE_BREAK SPACES { setMode(DEFAULT_MODE); ProcessNewline(); } ;

fragment ASCII_BLOCK_BODY : 'ascii' '\r'? '\n' .*? '\r'? '\n' 'asciiend' ;
fragment LINE_BREAK : '\r'? '\n' | '\f' | '\r' ;
fragment LINE_BREAK_CONT : '\r'? '\n' SPACES '^' ;
fragment SPACES : [ \t]* ;
fragment DQUOTE : '"' | '\uFF02' ;
fragment ESC_SEQ : '\\' ( . | EOF ) ;
fragment DIGIT : [0-9] ;
fragment HEX : [0-9A-Fa-f] ;
