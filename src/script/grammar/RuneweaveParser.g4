// The Runeweave grammar. Alternative order matters: it decides ties between choices
// that the input cannot tell apart, and it fixes the precedence of the expression forms.
parser grammar RuneweaveParser;

options { tokenVocab = RuneweaveLexer; }

program : ( NEWLINE | stmt | block )* EOF ;

block : INDENT ( stmt | block | NEWLINE )* DEDENT ;

stmt
  : ( assignment | break_stmt | continue_stmt | return_stmt | invocation | cmd_stmt
    | decl_stmt | import_stmt | new_stmt | inc_stmt ) ( EOF | NEWLINE )
  | if_stmt
  | funcdef
  | for_stmt
  ;

cmd_stmt
  : COMMAND ( ( COMMAND_COMMA_SEP | COMMAND_COMMA_ASCII_BLOCK | COMMAND_COMMA_PARAM )*
            | ( COMMAND_SPACE_SEP ( COMMAND_SPACE_SEP | COMMAND_SPACE_ASCII_BLOCK | COMMAND_SPACE_PARAM )* )? )
  ;

lvalue : ( expression DOT )? ID | expression LBRACKET expression RBRACKET ;

assignment : lvalue ( EQUAL | PLUS_EQUAL | MINUS_EQUAL | MULTIPLY_EQUAL | DIVIDE_EQUAL ) expression ;

inc_stmt : ( INCREMENT | DECREMENT ) qualifiedId | qualifiedId ( INCREMENT | DECREMENT ) ;

decl_stmt : ( VAR | CONST ) ID ( EQUAL expression )? ;

import_stmt : IMPORT ( ID | PATH ) ;

new_stmt : NEW ( ID | PATH ) ;

qualifiedId : ID ( DOT ID )* ;

object : LCBRACKET ( ID COLON expression ( COMMA ID COLON expression )* )? COMMA? RCBRACKET ;

array : LBRACKET ( expression ( COMMA expression )* )? COMMA? RBRACKET ;

// Postfix and infix forms bind by their position: member access tightest, then call and
// index; the prefix operators sit between the postfix forms and the infix levels.
expression
  : expression NEWLINE? DOT ID
  | qualifiedId
  | NUMBER
  | ASCII_BLOCK
  | TRUE
  | FALSE
  | NULL_
  | COLOR
  | STRING_LITERAL
  | ID ID+
  | UNQUOTED_STRING
  | THIS
  | object
  | array
  | lambda
  | new_stmt
  | import_stmt
  | inc_stmt
  | expression LPAREN paramlist? RPAREN
  | expression LBRACKET expression RBRACKET
  | LPAREN expression RPAREN
  | MINUS expression
  | NOT expression
  | expression ( MULTIPLY | DIVIDE | MOD ) expression
  | expression ( PLUS | MINUS ) expression
  | expression ( GREATER_THAN_EQUAL | LESS_THAN | LESS_THAN_EQUAL | GREATER_THAN ) expression
  | expression ( EQUAL | DOUBLE_EQUAL | NOT | NOT_EQUAL ) expression
  | expression ( AND | DOUBLE_AND ) expression
  | expression ( OR | DOUBLE_OR ) expression
  ;

funcdef : FUNCTION ID LPAREN varlist? RPAREN NEWLINE block ;

lambda : FUNCTION LPAREN varlist? RPAREN NEWLINE block ;

varlist : ID ( COMMA ID )* ;

invocation : expression LPAREN paramlist? RPAREN ;

paramlist : expression ( COMMA expression )* ;

if_stmt : QUESTION expression NEWLINE block? else_if_stmt* else_stmt? ;

else_if_stmt : COLON QUESTION expression NEWLINE block? ;

else_stmt : COLON NEWLINE block? ;

for_stmt
  : FOR ID EQUAL expression DOUBLE_DOT expression NEWLINE block
  | FOR ID COLON expression NEWLINE block
  ;

break_stmt : BREAK ;

continue_stmt : CONTINUE ;

return_stmt : RETURN expression? ;
